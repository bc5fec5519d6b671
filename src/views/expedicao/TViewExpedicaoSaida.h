#pragma once

#include "controllers/events/TControllerEventsNotify.h"
#include "controllers/events/TControllerFormsByEvents.h"
#include "views/template/TViewTemplate.h"

#include <functional>

class QDialog;
class QFrame;
class QLabel;
class QToolButton;

namespace tervalis::views {

// Open expeditions: the employee who goes out for a request's sampling, the pieces taken (a detail
// screen) and the finishing window that checks them back in.
class TViewExpedicaoSaida final : public TViewTemplate, public controllers::iEventToBack
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewExpedicaoSaida";
    static constexpr auto kUnitName = "Tervalis.View.Expedicao.Saida";
    static inline const QString kChaveVoltar = QStringLiteral("Expedicao");

    explicit TViewExpedicaoSaida(QWidget* aParent = nullptr);
    ~TViewExpedicaoSaida() override;

    void EventToBack() override;
    controllers::iControllerFormsByEventsPtr Eventos() const { return FEvents; }

    void PesquisarSolicitacao();
    void PesquisarFuncionario();
    // Shows the request's information block for the given request code.
    void MostrarSolicitacao(const QString& ACodigo);

    // Runs before the finishing window is shown modally (tests drive the window from here).
    static void SetAoAbrirFinalizacao(std::function<void(QDialog*)> AHook);

    QToolButton* btnInserirPatrimonio = nullptr;
    QToolButton* btnFinalizar = nullptr;
    QFrame* InfoSolicitacao = nullptr;
    QLabel* lblCliente = nullptr;
    QLabel* lblPrazoColeta = nullptr;
    QLabel* lblQtdAmostra = nullptr;
    QLabel* lblDataSolicitacao = nullptr;

protected:
    void Search() override;
    void ParametrosPesquisa() override;
    void Novo() override;
    void Editar() override;
    void Salvar() override;
    void Cancelar() override;
    void Excluir() override {}
    void Imprimir() override;
    void Adicional1() override;
    void Adicional3() override;

private:
    QString campoAtual(const QString& ACampo) const;
    void limparInformacoes();
    void travarDataSaida(bool ATravar);
    void acertarAcoesLista();

    controllers::iControllerFormsByEventsPtr FEvents;
    model::IModelEntidade::Ptr FSolicitacao;
};

} // namespace tervalis::views
