#pragma once

#include "model/operations/expedition/iModelUtilsExpedicao.h"

#include <QStringList>

namespace tervalis::model {

// Checks the pieces of one expedition back in by their serial numbers and closes the expedition
// once none is still out.
class TModelExpedicaoFinalizar final : public iModelExpedicaoFinalizar,
                                       public std::enable_shared_from_this<TModelExpedicaoFinalizar>
{
public:
    static constexpr auto kClassName = "TModelExpedicaoFinalizar";
    static constexpr auto kUnitName = "Tervalis.Model.Expedicao.Finalizar";
    static inline const QString kErroListar =
        QStringLiteral("Ocorreu um erro ao exibir os Patrimonios! Retorno do servidor: ");

    // Closing goes through AFactory's UpdateExpedicao; a factory of its own when none is given.
    static Ptr New(iModelUtilsExpedicaoFactory::Ptr AFactory = {});

    Ptr CodigoExpedicao(const QString& AValue) override;
    QString CodigoExpedicao() const override { return FCodigoExpedicao; }
    Ptr Listar() override;
    TLeituraSerie LerSerie(const QString& ASerie) override;
    int QtdRetornar() const override;
    bool PodeFinalizar() const override;
    bool Finalizar() override;
    Ptr Cancelar() override;
    data::DataSet* DataSet() override;
    std::shared_ptr<IModelEntidade> Entidade() override { return FEntidade; }

    // A serial as a LIKE pattern that matches only itself.
    static QString PadraoSerie(const QString& ASerie);

private:
    explicit TModelExpedicaoFinalizar(iModelUtilsExpedicaoFactory::Ptr AFactory);
    void abrir(const QString& ASerie);
    void registrarRetorno();
    [[noreturn]] void raise(const QString& AMessage) const;

    std::shared_ptr<IModelEntidade> FEntidade;
    iModelUtilsExpedicaoFactory::Ptr FFactory;
    QString FCodigoExpedicao;
    QStringList FRegistrados; // item codes whose return this window registered
};

} // namespace tervalis::model
