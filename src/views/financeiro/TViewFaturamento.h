#pragma once

#include "views/template/TViewTemplate.h"

class QLabel;
class QListView;

namespace tervalis::views {

// Billing: the requests not billed yet, and the bill made from the chosen one. Saving generates the
// receivables, marks the request billed and stores the bill in one transaction, in the background.
class TViewFaturamento final : public TViewTemplate
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewFaturamento";
    static constexpr auto kUnitName = "Tervalis.View.Faturamento";

    explicit TViewFaturamento(QWidget* aParent = nullptr);
    ~TViewFaturamento() override;

    QLabel* lblSolicitacao = nullptr;
    QListView* ListViewPontos = nullptr;
    QPushButton* rcCopiarInformacoes = nullptr;

    model::IModelEntidade::Ptr Faturamento() const { return FFaturamento; }
    model::IModelEntidade::Ptr Pontos() const { return FPontos; }
    controllers::iControllerThreadPtr Tarefa() const { return FControllerThread; }
    void CopiarInformacoes();

protected:
    void Search() override;
    void ParametrosPesquisa() override;
    void Novo() override;
    void Editar() override;
    void Salvar() override;
    void Cancelar() override;
    void Excluir() override {}
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void pesquisarForma();
    void pesquisarCondicao();
    void campo(const QString& aCampo, const QVariant& aValor);
    QString solicitacao(const char* aCampo) const;

    model::IModelEntidade::Ptr FFaturamento;
    model::IModelEntidade::Ptr FPontos;
    model::TDataSource dsFaturamento;
    model::TDataSource dsPontos;
};

} // namespace tervalis::views
