#pragma once

#include <QString>

#include <functional>
#include <memory>

class QObject;
class QWidget;

namespace tervalis::controllers {

// Makes a screen's form. The form is a top-level widget kept hidden; its child named
// "RecBackgroud" is what goes into the tab.
using TFormClass = std::function<QWidget*()>;
// The close button of a tab calls this with itself as sender; its "TagString" property holds the key.
using TNotifyEvent = std::function<void(QObject* Sender)>;

class iControllerGerenciadorForm;
using iControllerGerenciadorFormPtr = std::shared_ptr<iControllerGerenciadorForm>;

// Embeds screens as tabs, one tab per key.
class iControllerGerenciadorForm
{
public:
    static inline const QString kRecBackgroud = QStringLiteral("RecBackgroud");
    static inline const QString kTagString = QStringLiteral("TagString");
    // Property of a tab page: the form whose content it shows (the form itself stays hidden).
    static constexpr const char* kFormDaPagina = "FormDaPagina";
    // The form a tab page shows, or null.
    static QWidget* FormDaPagina(const QWidget* aPage);

    virtual ~iControllerGerenciadorForm() = default;
    // Opens the screen under aKey, or brings its tab to the front when it is open.
    virtual iControllerGerenciadorFormPtr AddForm(const QString& aKey, const TFormClass& aClass) = 0;
    // The form under the key, or null.
    virtual QWidget* GetForm(const QString& aValue) = 0;
    // Frees the form and its tab; an absent key does nothing.
    virtual iControllerGerenciadorFormPtr RemoveForm(const QString& aValue) = 0;
};

} // namespace tervalis::controllers
