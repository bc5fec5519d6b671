#pragma once

#include "controllers/events/TControllerEventsNotify.h"
#include "controllers/events/TControllerFormsByEvents.h"
#include "views/template/TViewTemplate.h"

class QProgressBar;
class QToolButton;

namespace tervalis::views {

// Regulations ("Resolução"): master of the regulation's parameter list, copy of a regulation in
// the background, print of one regulation.
class TViewResolucao final : public TViewTemplate, public controllers::iEventToBack
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewResolucao";
    static constexpr auto kUnitName = "Tervalis.View.Resolucao";
    static inline const QString kChaveVoltar = QStringLiteral("Resolucao");
    static inline const QString kMensagemCopia = QStringLiteral("Salvar Como - Resoluções");

    explicit TViewResolucao(QWidget* aParent = nullptr);
    ~TViewResolucao() override;

    void EventToBack() override;
    controllers::iControllerFormsByEventsPtr Eventos() const { return FEvents; }
    controllers::iControllerThreadPtr Tarefa() const { return FControllerThread; }

    QToolButton* btnAddParametros = nullptr;
    QToolButton* btnCopiarResolucao = nullptr;
    QProgressBar* Progresso = nullptr;

protected:
    void Imprimir() override;
    void Adicional1() override;
    void Adicional3() override;

private:
    controllers::iControllerFormsByEventsPtr FEvents;
    bool FEmTarefa = false; // a copy or fill of this screen is running
};

} // namespace tervalis::views
