#pragma once

#include "controllers/events/TControllerEventsNotify.h"
#include "controllers/events/TControllerFormsByEvents.h"
#include "views/people/TViewCadastroPessoa.h"

class QPushButton;

namespace tervalis::views {

// Clients: master of the client-engineer screen, copy of a client in the background, print of one client.
class TViewCliente final : public TViewCadastroPessoa, public controllers::iEventToBack
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewCliente";
    static constexpr auto kUnitName = "Tervalis.View.Cliente";
    static inline const QString kChaveVoltar = QStringLiteral("Cliente");
    static inline const QString kMensagemCopia = QStringLiteral("Salvar como Cliente.");

    explicit TViewCliente(QWidget* aParent = nullptr);
    ~TViewCliente() override;

    void EventToBack() override;
    controllers::iControllerFormsByEventsPtr Eventos() const { return FEvents; }
    // The background runner of the copy (tests wait on it).
    controllers::iControllerThreadPtr Tarefa() const { return FControllerThread; }

    QPushButton* btnAddEngenheiro = nullptr;
    QPushButton* btnCopiarCliente = nullptr;

protected:
    void Imprimir() override;
    void Adicional1() override;
    void Adicional3() override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    QString codigoAtual() const;
    controllers::iControllerFormsByEventsPtr FEvents;
};

} // namespace tervalis::views
