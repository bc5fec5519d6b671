/*
 * Modal, frameless search dialog. The caller sets its factory, kind, title, status filter, id,
 * callback and result holder. It then calls exec, and the first non-spontaneous show runs a search
 * with the empty box. Pesquisar binds the search model to FDataSource, sets CONSULTA and either
 * STATUS or Codigo, opens it, and preencherLista turns each row into a list item whose roles carry
 * the row's fields. Enter in the box searches and moves to the list. Enter or a double click in
 * the list runs Selecionar, which fills the holder, calls the callback and accepts. Exceptions
 * from these steps are rethrown as ExceptionTervalis and shown through TTervalisExceptions::Guard.
 */
#include "views/search/TViewPesquisa.h"

#include "controllers/TController.h"
#include "core/ExceptionTervalis.h"
#include "core/TTervalisExceptions.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "model/search/TModelPesquisaFactory.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace tervalis::views {

namespace {

// Application exceptions give their own message. Others give what() read as UTF-8.
QString textOf(const std::exception& e)
{
    if (const auto* app = dynamic_cast<const core::ExceptionTervalis*>(&e))
        return app->message();
    return QString::fromUtf8(e.what());
}

// True only for a key press of Return or the keypad Enter. Releases and other keys give false.
bool isEnter(QEvent* AEvent)
{
    if (AEvent->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(AEvent)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Two lines per row: the name in bold, then the description and Campo1 (Campo2 and Campo3 are
// carried but not shown).
class TItemPesquisaDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
               const QModelIndex& AIndex) const override
    {
        QStyleOptionViewItem opt = AOption;
        initStyleOption(&opt, AIndex);
        // The name is taken out of the option so the style draws only the background and
        // selection, and the text is drawn below by hand.
        const QString nome = opt.text;
        opt.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &opt, APainter, opt.widget);

        // A margin of 8 px left and right and 4 px top and bottom. Each text line gets half of
        // what remains, e.g. a 44 px row gives r 36 px high and two lines of 18.
        const QRect r = opt.rect.adjusted(8, 4, -8, -4);
        const int half = r.height() / 2;
        APainter->save();
        // The text colour follows the selection so it stays readable on the highlight.
        APainter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                              : QPalette::Text));
        QFont bold = opt.font;
        bold.setBold(true);
        APainter->setFont(bold);
        APainter->drawText(QRect(r.left(), r.top(), r.width(), half), Qt::AlignVCenter | Qt::AlignLeft,
                           opt.fontMetrics.elidedText(nome, Qt::ElideRight, r.width()));
        APainter->setFont(opt.font);
        const QString descricao = AIndex.data(TViewPesquisa::RoleDescricao).toString();
        const QString campo1 = AIndex.data(TViewPesquisa::RoleCampo1).toString();
        // Campo1 gets the right third, e.g. width 300 → 100 for Campo1 and 200 for the
        // description.
        const int right = r.width() / 3;
        APainter->drawText(QRect(r.left(), r.top() + half, r.width() - right, half),
                           Qt::AlignVCenter | Qt::AlignLeft,
                           opt.fontMetrics.elidedText(descricao, Qt::ElideRight, r.width() - right));
        // Campo1 is right-aligned and elided on the left, so the end of a long value stays
        // visible.
        APainter->drawText(QRect(r.right() - right, r.top() + half, right, half),
                           Qt::AlignVCenter | Qt::AlignRight,
                           opt.fontMetrics.elidedText(campo1, Qt::ElideLeft, right));
        APainter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(AOption, AIndex);
        // Two font lines plus 12 px, e.g. font height 16 → 44. With setUniformItemSizes every row
        // takes this height.
        s.setHeight(AOption.fontMetrics.height() * 2 + 12);
        return s;
    }
};

} // namespace

TViewPesquisa::TViewPesquisa(QWidget* AParent) : QDialog(AParent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QString::fromLatin1(kClassName));
    setWindowTitle(QStringLiteral("Pesquisa"));
    setModal(true);
    resize(640, 480);

    auto* layout = new QVBoxLayout(this);
    txtTitulo = new QLabel(QStringLiteral("Pesquisa de xxx"), this);
    txtTitulo->setObjectName(QStringLiteral("txtTitulo"));
    QFont tituloFont = txtTitulo->font();
    tituloFont.setBold(true);
    // The title is 1.3 times the base font, e.g. 10 pt → 13 pt.
    tituloFont.setPointSizeF(tituloFont.pointSizeF() * 1.3);
    txtTitulo->setFont(tituloFont);
    // The window has no frame, so no title bar close button: this one stands in for it.
    auto* cabecalho = new QHBoxLayout;
    cabecalho->addWidget(txtTitulo, 1);
    auto* btnFechar = new QToolButton(this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setText(QStringLiteral("✕"));
    btnFechar->setToolTip(QStringLiteral("Fechar (Esc)"));
    btnFechar->setAccessibleName(QStringLiteral("Fechar"));
    btnFechar->setAutoRaise(true);
    btnFechar->setCursor(Qt::PointingHandCursor);
    btnFechar->setFocusPolicy(Qt::NoFocus);
    // Does the same as Esc in keyPressEvent: the dialog closes rejected.
    connect(btnFechar, &QToolButton::clicked, this, &QDialog::reject);
    cabecalho->addWidget(btnFechar, 0, Qt::AlignTop);
    layout->addLayout(cabecalho);

    auto* linha = new QHBoxLayout;
    edtPesquisa = new QLineEdit(this);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa->setPlaceholderText(QStringLiteral("Digite algo e pressione ENTER para fazer uma pesquisa"));
    edtPesquisa->setClearButtonEnabled(true);
    // Enter in the box is handled in eventFilter.
    edtPesquisa->installEventFilter(this);
    linha->addWidget(edtPesquisa, 1);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    // Enter belongs to the search box and the list, never to a default button.
    btnPesquisar->setAutoDefault(false);
    btnPesquisar->setDefault(false);
    linha->addWidget(btnPesquisar);
    layout->addLayout(linha);

    FItens = new QStandardItemModel(this);
    ListView = new QListView(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setModel(FItens);
    ListView->setItemDelegate(new TItemPesquisaDelegate(ListView));
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setUniformItemSizes(true);
    // Enter on the list is handled in eventFilter too.
    ListView->installEventFilter(this);
    layout->addWidget(ListView, 1);

    // Search and selection errors are shown by Guard and do not leave the slot.
    connect(btnPesquisar, &QPushButton::clicked, this,
            [this] { core::TTervalisExceptions::Guard(this, [this] { Pesquisar(); }); });
    connect(ListView, &QListView::doubleClicked, this,
            [this] { core::TTervalisExceptions::Guard(this, [this] { Selecionar(); }); });

    // The default factory is kept unless FactoryPesquisa gets a non-null one. FParamPesquisa stays
    // false until ParamStatus turns on the status filter.
    FFactoryPesquisa = model::TModelPesquisaFactory::New();
    FController = controllers::TController::New();
    FParamPesquisa = false;
}

TViewPesquisa::~TViewPesquisa() = default;

void TViewPesquisa::FactoryPesquisa(model::iModelPesquisaFactoryPtr AFactory)
{
    // A null factory is ignored, so the dialog keeps its own.
    if (AFactory)
        FFactoryPesquisa = std::move(AFactory);
}

void TViewPesquisa::TipoPesquisa(model::TTipoPesquisa ATipo)
{
    // Built from the factory held now, so it must come after FactoryPesquisa.
    FPesqisa = model::PesquisaDoTipo(*FFactoryPesquisa, ATipo);
}

void TViewPesquisa::Titulo(const QString& ATitulo)
{
    FTitulo = ATitulo;
}

void TViewPesquisa::ParamStatus(model::TParamStatus AStatus, const QString& AValue)
{
    // Only sAtivo turns on the STATUS filter. AValue is the text sent with it.
    FParamPesquisa = AStatus == model::TParamStatus::sAtivo;
    FStatus = AValue;
}

void TViewPesquisa::ExecuteOnCloseInt(TExecuteOnCloseInt ACallback)
{
    FExecuteInterface = std::move(ACallback);
}

void TViewPesquisa::InterfaceInstace(iExecuteInterfacePtr AInterface)
{
    FInterfaceInstace = std::move(AInterface);
}

void TViewPesquisa::IdPesquisa(const QString& AId)
{
    FIdPesquisa = AId;
}

void TViewPesquisa::Pesquisar()
{
    // Without a search model nothing runs and the list stays as it is.
    if (!FPesqisa)
        return;
    FPesqisa->DataSet(FDataSource);
    // The typed text is matched anywhere, e.g. "ana" → "%ana%". An empty box sends "%%".
    FPesqisa->Params(QStringLiteral("CONSULTA"), u'%' + edtPesquisa->text() + u'%');
    // The status filter wins. Codigo is sent only without it, and only when the id is not blank
    // after trimming.
    if (FParamPesquisa)
        FPesqisa->Params(QStringLiteral("STATUS"), FStatus);
    else if (!FIdPesquisa.trimmed().isEmpty())
        FPesqisa->Params(QStringLiteral("Codigo"), FIdPesquisa);
    FPesqisa->OpenParams();
    // The model may have replaced its query after a failure: bind what holds the rows now.
    FPesqisa->DataSet(FDataSource);
    preencherLista();
}

void TViewPesquisa::preencherLista()
{
    // Drawing is paused during the refill and turned back on in both the normal and the exception
    // path.
    ListView->setUpdatesEnabled(false);
    try {
        FItens->clear();
        data::DataSet* ds = FDataSource.DataSet();
        if (ds && ds->Active()) {
            const auto text = [ds](const char* AName) {
                const data::Field* f = ds->FindField(QString::fromLatin1(AName));
                return f ? f->AsString() : QString();
            };
            // Rows are read from the dataset's current position up to Eof.
            while (!ds->Eof()) {
                // Id, DESCRICAO and Campo1 to Campo3 may be absent and then read as 0 or empty.
                // CODIGO and NOME are read with FieldByName, without that check.
                const data::Field* id = ds->FindField(QStringLiteral("Id"));
                const qint64 valueId = id ? id->AsInteger() : 0;
                const QString descricao = text("DESCRICAO");
                const QString campo1 = text("Campo1");
                const QString campo2 = text("Campo2");
                const QString campo3 = text("Campo3");
                const qint64 codigo = ds->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
                const QString nome = ds->FieldByName(QStringLiteral("NOME"))->AsString();

                auto* item = new QStandardItem(nome);
                item->setData(descricao, RoleDescricao);
                item->setData(campo1, RoleCampo1);
                item->setData(campo2, RoleCampo2);
                item->setData(campo3, RoleCampo3);
                // RoleTag holds CODIGO as a number. RoleTagString holds Id as text, "0" when the
                // dataset has no Id field.
                item->setData(codigo, RoleTag);
                item->setData(QString::number(valueId), RoleTagString);
                item->setToolTip(descricao);
                FItens->appendRow(item);
                ds->Next();
            }
        }
    } catch (const std::exception& e) {
        ListView->setUpdatesEnabled(true);
        // Any error while reading rows is rethrown with the display prefix and this class's names.
        throw core::ExceptionTervalis(kErroExibir + textOf(e), QString::fromLatin1(kClassName),
                                      QString::fromLatin1(kUnitName));
    }
    ListView->setUpdatesEnabled(true);
}

void TViewPesquisa::Selecionar()
{
    // With an empty list or no current row nothing happens and the dialog stays open.
    if (FItens->rowCount() == 0)
        return;
    const QModelIndex index = ListView->currentIndex();
    if (!index.isValid())
        return;
    try {
        // Without a callback nothing is copied, but the dialog still closes accepted.
        if (FExecuteInterface) {
            if (!FInterfaceInstace)
                FInterfaceInstace = TExecuteInterface::New();
            // CODIGO goes back to text, e.g. 42 → "42". Id, name, description and the three fields
            // come from their roles.
            FInterfaceInstace->Codigo(QString::number(index.data(RoleTag).toLongLong()))
                ->Id(index.data(RoleTagString).toString())
                ->Nome(index.data(Qt::DisplayRole).toString())
                ->Descricao(index.data(RoleDescricao).toString())
                ->Campo1(index.data(RoleCampo1).toString())
                ->Campo2(index.data(RoleCampo2).toString())
                ->Campo3(index.data(RoleCampo3).toString());
            FExecuteInterface(FInterfaceInstace);
        }
    } catch (const std::exception& e) {
        // A failing callback is also rethrown wrapped. accept is then not reached and the dialog
        // stays open.
        throw core::ExceptionTervalis(kErroSelecionar + textOf(e), QString::fromLatin1(kClassName),
                                      QString::fromLatin1(kUnitName));
    }
    accept();
}

void TViewPesquisa::pesquisarEFocarLista()
{
    // After the search the first row is made current, so a second Enter, now in the list, picks
    // it.
    Pesquisar();
    ListView->setFocus();
    if (FItens->rowCount() > 0)
        ListView->setCurrentIndex(FItens->index(0, 0));
}

void TViewPesquisa::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    // Spontaneous show events come from the window system. Skipping them runs the first search
    // only when the dialog is shown by the code.
    if (AEvent->spontaneous())
        return;
    // The title is applied here because Titulo only stores it.
    txtTitulo->setText(FTitulo);
    core::TTervalisExceptions::Guard(this, [this] { Pesquisar(); });
    edtPesquisa->setFocus();
}

void TViewPesquisa::keyPressEvent(QKeyEvent* AEvent)
{
    if (AEvent->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Enter is handled by the search box and the list only.
    if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) {
        // Enter is consumed here so QDialog's own Enter handling never closes the dialog.
        AEvent->accept();
        return;
    }
    QDialog::keyPressEvent(AEvent);
}

bool TViewPesquisa::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Enter is consumed in the box and the list. Every other event goes on to the base filter.
    if (isEnter(AEvent)) {
        if (AWatched == edtPesquisa) {
            core::TTervalisExceptions::Guard(this, [this] { pesquisarEFocarLista(); });
            return true;
        }
        if (AWatched == ListView) {
            core::TTervalisExceptions::Guard(this, [this] { Selecionar(); });
            return true;
        }
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

} // namespace tervalis::views
