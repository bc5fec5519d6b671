/*
 * Sets up the asset catalogue screen through the Patrimonio form key, with required code, series,
 * object, responsible, department and cost fields, plus a status field. The responsible person is
 * picked from an employee search that fills both the code and the name. Novo stamps the purchase
 * and registration dates on each new record.
 */
#include "views/catalogo/TViewPatrimonio.h"

#include "controllers/iControllerForms.h"

#include "views/search/TUtilsPesquisa.h"

#include <QFrame>

#include <QDateTime>

namespace tervalis::views {

TViewPatrimonio::TViewPatrimonio(QWidget* aParent) : TViewCatalogo(aParent)
{
    Tela(controllers::FormKeys::Patrimonio);
    Titulo(u"Cadastro de Patrimônios"_qs);
    Pesquisa({u"Consulta"_qs}, true);
    Linhas({u"OBJETO"_qs, u"NOME_RESPONSAVEL"_qs, u"COD_INTERNO"_qs});
    Campos({
        TCampoCadastro::Edit(u"Código Interno"_qs, u"COD_INTERNO"_qs).Obrigatorio(u"Código Interno"_qs),
        TCampoCadastro::Date(u"Data da Compra"_qs, u"DATA_COMPRA"_qs),
        TCampoCadastro::Edit(u"Série"_qs, u"SERIE"_qs).Obrigatorio(u"Série"_qs),
        TCampoCadastro::Edit(u"Objeto (Computador, Caixa de Isopor e etc...)"_qs, u"OBJETO"_qs)
            .Obrigatorio(u"Descrição do Objeto"_qs),
        TCampoCadastro::Edit(u"Categoria"_qs, u"CATEGORIA"_qs),
        TCampoCadastro::Edit(u"Modelo"_qs, u"MODELO"_qs),
        TCampoCadastro::Pesquisa(u"Responsável"_qs, u"RESPONSAVEL"_qs, u"NOME_RESPONSAVEL"_qs,
                                 [this] { PesquisarResponsavel(); })
            .Obrigatorio(u"Responsável"_qs)
            .TextoBotao(u"Buscar Funcionário Responsável"_qs),
        TCampoCadastro::Edit(u"Departamento"_qs, u"DEPARTAMENTO"_qs).Obrigatorio(u"Departamento"_qs),
        TCampoCadastro::Edit(u"Conservação"_qs, u"CONSERVACAO"_qs),
        TCampoCadastro::Edit(u"Nº NFe Compra "_qs, u"NFE_COMPRA"_qs),
        TCampoCadastro::Edit(u"Custo Ult. Compra"_qs, u"CUSTO_ULTIMA_COMPRA"_qs)
            .Obrigatorio(u"Custo da Última compra"_qs),
        TCampoCadastro::Edit(u"Custo Atual"_qs, u"CUSTO_ATUAL"_qs).Obrigatorio(u"Custo Atual"_qs),
        TCampoCadastro::Status(),
    });
    // Six rows of field keys. RESPONSAVEL is the code key of the look-up field, whose name goes to
    // NOME_RESPONSAVEL.
    Disposicao({u"COD_INTERNO DATA_COMPRA SERIE"_qs, u"OBJETO:3"_qs, u"CATEGORIA MODELO CONSERVACAO"_qs,
                u"RESPONSAVEL:2 DEPARTAMENTO"_qs, u"NFE_COMPRA CUSTO_ULTIMA_COMPRA CUSTO_ATUAL"_qs,
                u"STATUS"_qs});
    FormCreate();
}

void TViewPatrimonio::PesquisarResponsavel()
{
    TUtilsPesquisa::New()
        ->TituloPesquisa(u"Pesquisa de Funcionários"_qs)
        ->ParamStatus(TParamStatus::sAtivo, true)
        ->Execute(Fundo(), TTipoPesquisa::PFuncionarios, [this](iExecuteInterfacePtr aEscolha) {
            // The search returns the code as text, and it is stored here as an int. The name goes
            // to NOME_RESPONSAVEL, one of the keys listed by Linhas.
            SetCampo(u"RESPONSAVEL"_qs, aEscolha->Codigo().toInt());
            SetCampo(u"NOME_RESPONSAVEL"_qs, aEscolha->Nome());
        });
}

void TViewPatrimonio::Novo()
{
    // The base call runs first, so the values below are written into the new record it starts.
    TViewCatalogo::Novo();
    const QDateTime agora = QDateTime::currentDateTime();
    // The same timestamp goes into both dates, so purchase and registration match on a new item.
    // DATA_COMPRA stays editable as a Date field.
    SetCampo(u"DATA_COMPRA"_qs, agora);
    SetCampo(u"DATA_CADASTRO"_qs, agora);
    SetCampo(u"EMUSO"_qs, 0); // a new item is not out with any expedition
}

} // namespace tervalis::views
