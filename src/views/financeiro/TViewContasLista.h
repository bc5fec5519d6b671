#pragma once

#include "controllers/iFiltroTela.h"
#include "views/template/TViewTemplate.h"

class QLabel;

namespace tervalis::views {

// Payables and receivables: the instalments of a date range with their totals, a new bill split by
// the instalment generator, an edited instalment stored as edited, the settle window ("Baixar") and
// the listing. The two screens differ only in what TConfigContas says.
class TViewContasLista : public TViewTemplate, public controllers::iFiltroTela
{
    Q_OBJECT
public:
    struct TConfigContas
    {
        bool Pagar = true;
    };

    static inline const QStringList kFiltros = {QStringLiteral("TODOS"), QStringLiteral("ABERTO"),
                                                QStringLiteral("VENCIDO"), QStringLiteral("PAGO")};

    QLabel* lblTotalAPagar = nullptr;
    QLabel* lblTotalVencido = nullptr;
    QLabel* lblTotalAberto = nullptr;
    QLabel* lblTotalPago = nullptr;
    QPushButton* btnBaixar = nullptr;

    const QString& Situacao() const { return FSituacao; }
    // A tile of the start tab asks for a status, a due-date range or a search text.
    void Filtrar(const controllers::TFiltroTela& aFiltro) override;
    // The runner of the generation (tests look at it).
    controllers::iControllerThreadPtr Tarefa() const { return FControllerThread; }

protected:
    explicit TViewContasLista(const TConfigContas& aConfig, QWidget* aParent = nullptr);

    void Search() override;
    void ParametrosPesquisa() override;
    void Novo() override;
    void Salvar() override;
    void Imprimir() override;
    void Adicional1() override;

    // Shows the settle window of the instalment aCodigo; true when it settled.
    virtual bool AbrirBaixa(const QString& aCodigo) = 0;

private:
    void depoisDaPesquisa();
    void acertarBaixar();
    void calcularTotais();
    void previa();
    void pesquisarParte();
    void pesquisarCondicao();
    void pesquisarForma();

    TConfigContas FConfig;
    QString FSituacao = QStringLiteral("A");
    QString FMaxParcela;
};

class TViewContasPagar final : public TViewContasLista
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewContasPagar";
    static constexpr auto kUnitName = "Tervalis.View.ContasPagar";
    explicit TViewContasPagar(QWidget* aParent = nullptr);

protected:
    bool AbrirBaixa(const QString& aCodigo) override;
};

class TViewContasReceber final : public TViewContasLista
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewContasReceber";
    static constexpr auto kUnitName = "Tervalis.View.ContasReceber";
    explicit TViewContasReceber(QWidget* aParent = nullptr);

protected:
    bool AbrirBaixa(const QString& aCodigo) override;
};

} // namespace tervalis::views
