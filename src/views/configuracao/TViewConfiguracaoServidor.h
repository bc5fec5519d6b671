#pragma once

#include "config/iModelConfiguracao.h"
#include "controllers/iController.h"

#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace tervalis::views {

// Where the pooler is and how to authenticate to it: edits appConfig.ini through a configuration
// object of its own. A page usable as a tab; ShowModalDialog shows it as a modal dialog.
class TViewConfiguracaoServidor final : public QWidget
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewConfiguracaoServidor";
    static constexpr auto kUnitName = "Tervalis.View.Configuracao.Servidor";
    static inline const QString kCaption = QStringLiteral("Configuração do Servidor");
    static inline const QString kTitulo = QStringLiteral("Configurações Gerais do Servidor");
    static inline const QString kFiltroKey = QStringLiteral("Aquivo Key (*.Key)");

    // The open-file dialog of the key file: returns the chosen file's full path, empty on cancel.
    using TKeyFilePicker = std::function<QString(QWidget* AParent, const QString& AFiltro)>;
    // Replaces the dialog (tests); an empty picker restores the real one. Returns the previous.
    static TKeyFilePicker SetKeyFilePicker(TKeyFilePicker APicker);

    // Loads the settings; throws ExceptionTervalis when the server list cannot be fetched, in
    // which case the screen does not open.
    explicit TViewConfiguracaoServidor(QWidget* AParent = nullptr);
    ~TViewConfiguracaoServidor() override;

    // Shows the screen in a modal dialog and returns once it closes. False when the screen could
    // not open (the error has then been reported through the global handler).
    static bool ShowModalDialog(QWidget* AParent = nullptr);

    // The handlers behind the actions and buttons. They throw ExceptionTervalis; triggered from
    // the screen, what they throw reaches the global handler.
    void acNovoExecute();
    void acEditarExecute();
    void acSalvarExecute();
    void acCancelarExecute();
    void cbAuthOptionsChange();
    void btnRecarregarPoolerClick();
    void btnPesquisaKeyClick();

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void montar();
    void carregar();
    void validar();
    void salvar();
    void modoEdicao(bool a);
    [[noreturn]] void falha(QWidget* ACampo, const QString& AMensagem);

    controllers::iControllerPtr FController;
    std::shared_ptr<config::iModelConfiguracao> FConfiguracao;
    bool FVerificaConfig = false;

    QWidget* LayoutCadastroEdit = nullptr;
    QWidget* lyBasicAuth = nullptr;
    QWidget* lyTokenAuth = nullptr;
    QAction* acNovo = nullptr;
    QAction* acEditar = nullptr;
    QAction* acSalvar = nullptr;
    QAction* acCancelar = nullptr;
    QLineEdit* edtPoolerPort = nullptr;
    QLineEdit* edtPoolerService = nullptr;
    QComboBox* cbPoolerName = nullptr;
    QToolButton* btnRecarregarPooler = nullptr;
    QComboBox* cbEncoding = nullptr;
    QCheckBox* ckCompression = nullptr;
    QComboBox* cbAuthOptions = nullptr;
    QLineEdit* edtUserName = nullptr;
    QLineEdit* edtPassword = nullptr;
    QLineEdit* edtGetTokenEvent = nullptr;
    QLineEdit* edtKey = nullptr;
    QToolButton* btnPesquisaKey = nullptr;
    QComboBox* cbTokenType = nullptr;
    QComboBox* cbTokenRequestType = nullptr;
    QLineEdit* edtToken = nullptr;
    QLineEdit* edtTokenHash = nullptr;
    QLineEdit* edtGrantTokenEvent = nullptr;
    QLineEdit* edtGrantType = nullptr;
};

} // namespace tervalis::views
