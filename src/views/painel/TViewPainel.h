#pragma once

#include "controllers/iControllerThread.h"
#include "controllers/iFiltroTela.h"
#include "model/painel/TModelPainel.h"

#include <QDate>
#include <QFrame>
#include <QHash>

#include <functional>
#include <memory>

class QBarSet;
class QChartView;
class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace tervalis::views {

// The dashboard of the start tab: where the laboratory stands (receivables, payables, billing,
// account balances, work in progress). Figures are read in the background whenever the tab is
// shown and on "Atualizar"; each tile and bar opens the screen it sums up with the matching filter.
// A tile is shown only when the user may open its screen, and its figures are read only then.
class TViewPainel final : public QFrame
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewPainel";
    static constexpr auto kUnitName = "Tervalis.View.Painel";
    static inline const QString kTitulo = QStringLiteral("Painel");
    static inline const QString kAtualizar = QStringLiteral("Atualizar");
    static inline const QString kCarregando = QStringLiteral("Carregando…");
    // On the billing chart, the bars of "Recebido" are told apart from those of "Faturado" by
    // this offset added to the month's index.
    static constexpr int kMesesRecebido = 100;

    // Whether the user may open the screen of a key.
    using TPermissao = std::function<bool(const QString& aChave)>;
    // Opens the screen of a key with a filter.
    using TAbridor = std::function<void(const QString& aChave, const controllers::TFiltroTela& aFiltro)>;

    explicit TViewPainel(QWidget* aParent = nullptr);
    ~TViewPainel() override;

    void Permissao(TPermissao aPermissao) { FPermissao = std::move(aPermissao); }
    void Abridor(TAbridor aAbridor) { FAbridor = std::move(aAbridor); }
    // The reference day (tests fix it); today when unset.
    void Hoje(std::function<QDate()> aHoje) { FHoje = std::move(aHoje); }

    // Reads the figures again in the background; a read already running is let finish first.
    void Atualizar();
    bool Carregando() const { return FCarregando; }
    // The figures last shown.
    const model::TPainelDados& Dados() const { return FDados; }
    // Waits for the running read (tests, closing).
    void Aguardar();

    // Opens what a tile or bar sums up, as a click on it does. aIndice picks the bar of a chart.
    void Abrir(const QString& aTile, int aIndice = -1);

Q_SIGNALS:
    void Carregado();

protected:
    void showEvent(QShowEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    struct TTile
    {
        QFrame* Quadro = nullptr;
        QLabel* Titulo = nullptr;
        QLabel* Valor = nullptr;
        QLabel* Detalhe = nullptr;
    };
    TTile criarTile(const QString& aNome, const QString& aTitulo, QGridLayout* aGrade, int aLinha,
                    int aColuna, int aColunas = 1);
    void mostrar(const model::TPainelDados& aDados);
    void mostrarGraficos(const model::TPainelDados& aDados);
    model::TPainelGrupos grupos() const;
    bool permitida(const QString& aChave) const;
    void abrir(const QString& aChave, const controllers::TFiltroTela& aFiltro = {});

    TPermissao FPermissao;
    TAbridor FAbridor;
    std::function<QDate()> FHoje;
    controllers::iControllerThreadPtr FThread;
    bool FCarregando = false;
    bool FDeNovo = false;
    model::TPainelDados FDados;

    QPushButton* FBtnAtualizar = nullptr;
    QProgressBar* FOcupado = nullptr;
    QLabel* FLblCarregando = nullptr;
    QHash<QString, TTile> FTiles;
    QChartView* FGraficoVencidos = nullptr;
    QChartView* FGraficoFaturamento = nullptr;
};

} // namespace tervalis::views
