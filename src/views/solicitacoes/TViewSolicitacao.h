#pragma once

#include "controllers/events/TControllerEventsNotify.h"
#include "controllers/events/TControllerFormsByEvents.h"
#include "model/operations/iProgresso.h"
#include "views/template/TViewTemplate.h"

#include <QList>

class QCheckBox;
class QProgressBar;
class QToolButton;

namespace tervalis::views {

// Service requests: the list, the record page with its searches, the import of the chosen proposal
// on "Ponto de Coleta", the copy of a request and the request forms; master of the analysis and
// collection-point screens.
class TViewSolicitacao final : public TViewTemplate, public controllers::iEventToBack
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewSolicitacao";
    static constexpr auto kUnitName = "Tervalis.View.Solicitacao";
    static inline const QString kChaveVoltar = QStringLiteral("Solicitacao");
    static inline const QString kCopiarSim = QStringLiteral("Copiar proposta? \"Sim\"");
    static inline const QString kCopiarNao = QStringLiteral("Copiar proposta? \"Não\"");
    static inline const QString kMensagemImportacao =
        QStringLiteral("Importação da proposta para solicitação");
    static inline const QString kMensagemCopia = QStringLiteral("Salvar como - Solicitação");
    static inline const QString kMensagemExclusao = QStringLiteral("Deletando dados Solicitação");

    explicit TViewSolicitacao(QWidget* aParent = nullptr);
    ~TViewSolicitacao() override;

    void EventToBack() override;
    controllers::iControllerFormsByEventsPtr Eventos() const { return FEvents; }
    // The runner of the import, the copy and the emptying (tests wait on it).
    controllers::iControllerThreadPtr Tarefa() const { return FControllerThread; }
    bool CopiarProposta() const { return FCopiarProposta; }
    int OldIdProposta() const { return FOldIdProposta; }

    // The searches of the record page.
    void PesquisarCliente();
    void PesquisarProposta();
    void PesquisarFormaPagamento();
    void PesquisarEngenheiro();

    QCheckBox* ckCopiarProposta = nullptr;
    QProgressBar* Progress = nullptr;
    QToolButton* btnAnalise = nullptr;
    QToolButton* btnPontoColeta = nullptr;
    QToolButton* btnCopiar = nullptr;
    QAction* acImprimirFO1002B = nullptr;
    QAction* acImprimirFO1002A = nullptr;
    QAction* acImprimirFO49AIn = nullptr;
    QAction* acImprimirFO49Dec = nullptr;
    QAction* acImprimirFO49A = nullptr;
    QAction* acImprimirFO005 = nullptr;
    QAction* acImprimirFO49 = nullptr;
    QAction* acImprimirFO1002C = nullptr;
    QAction* acImprimirFO1002D = nullptr;
    QList<QAction*> AcoesImpressao() const;

protected:
    void Search() override;
    void ParametrosPesquisa() override;
    void Novo() override;
    void Editar() override;
    void Salvar() override;
    void Adicional1() override;
    void Adicional2() override;
    void Adicional3() override;

private:
    QString campoAtual(const QString& ACampo) const;
    void acertarAcoesLista();
    void criarImpressao();
    void imprimir(const QString& ARelatorio);
    void abrirPontos();
    void trocarProposta();

    controllers::iControllerFormsByEventsPtr FEvents;
    model::iProgresso::Ptr FProgresso;
    int FOldIdProposta = 0;
    bool FCopiarProposta = false;
};

} // namespace tervalis::views
