#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

// Transfers between accounts: the debit, the credit and the transfer row in one transaction.
// Deleting a transfer gives the money back (a credit on the origin, a debit on the destination)
// in one transaction with the deletion. The value and the accounts of a stored transfer cannot be
// changed: it is deleted and made again, so the balances always match the stored transfers.
class TModelFinanceiroTransferenciaContas final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelFinanceiroTransferenciaContas";
    static constexpr auto kUnitName = "Tervalis.Model.Entidades.Financeiro.Transferencia.Contas";
    static IModelEntidade::Ptr New();
    static inline const QString kMesmaConta =
        QStringLiteral("Você não pode selecionar a mesma conta. Verifique e tente novamente!");
    static inline const QString kValorInvalido =
        QStringLiteral("O valor da transferência deve ser maior que zero.");
    static inline const QString kEdicaoRecusada = QStringLiteral(
        "Não é possível alterar o valor ou as contas de uma transferência já realizada. Exclua a "
        "transferência e faça uma nova.");
    static inline const QString kNaoEncontrada =
        QStringLiteral("A transferência não foi encontrada: já foi excluída.");
    Ptr Post() override;
    Ptr Delete() override;

private:
    TModelFinanceiroTransferenciaContas();
    void ConfigCampos() override;
};

} // namespace tervalis::model
