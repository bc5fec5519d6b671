/*
 * Builds the look shared by every window of the program. Apply switches the application to the
 * Fusion style when the style factory can create it, keeps the current font but replaces its
 * family list, then installs the one style sheet that StyleSheet returns. The sheet picks widgets
 * by type, by object name (#Name) and by dynamic property ([class="..."]). A widget only gets a
 * look if its objectName or property equals the string used here exactly.
 */
#include "views/main/TViewStyle.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace tervalis::views {

// Property selectors such as [class="acaoExtra"] are checked when Qt polishes the widget. A
// property set or changed after that has no effect until the widget is polished again.
QString TViewStyle::StyleSheet()
{
    // A raw string literal, so the quotes inside the selectors need no escaping. When two rules
    // match the same widget, the more specific one wins. For example, QPushButton#recbtnLogin
    // takes the filled look it shares with #BtnAtualizar, then its own rule adds larger padding
    // and font.
    return QStringLiteral(R"(
QWidget { font-size: 10pt; color: #1f2937; }
QMainWindow, #RecBackGround { background: #f1f5f9; }
QMenuBar { background: #ffffff; border-bottom: 1px solid #e2e8f0; padding: 2px 6px; }
QMenuBar::item { padding: 6px 12px; border-radius: 6px; background: transparent; }
QMenuBar::item:selected { background: #ccfbf1; color: #115e59; }
QMenu { background: #ffffff; border: 1px solid #e2e8f0; padding: 6px; border-radius: 8px; }
QMenu::item { padding: 6px 28px 6px 16px; border-radius: 6px; }
QMenu::item:selected { background: #ccfbf1; color: #115e59; }
QMenu::separator { height: 1px; background: #e2e8f0; margin: 4px 8px; }

#MultiViewMenu { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #134e4a, stop:1 #0f3d3a); }
#MultiViewMenu QToolButton { color: #e6fffa; background: transparent; border: none; border-radius: 8px;
  padding: 9px 10px; text-align: left; font-size: 10pt; }
#MultiViewMenu QToolButton:hover { background: rgba(255,255,255,0.10); }
#MultiViewMenu QToolButton:pressed { background: rgba(255,255,255,0.18); }
#MultiViewMenu QToolButton:disabled { color: rgba(230,255,250,0.35); }
#MultiViewMenu #imgLogo { font-size: 13pt; font-weight: 600; padding: 10px 8px; }
#MultiViewMenu #lnSeparador { background: rgba(255,255,255,0.15); max-height: 1px; min-height: 1px; }

QTabWidget#TabControlForms::pane { border: none; background: #f1f5f9; top: -1px; }
QTabWidget#TabControlForms > QTabBar { background: #ffffff; }
QTabBar::tab { background: transparent; color: #475569; padding: 9px 14px; margin: 0 2px;
  border: none; border-bottom: 2px solid transparent; }
QTabBar::tab:selected { color: #0f766e; border-bottom: 2px solid #0f766e; font-weight: 600; }
QTabBar::tab:hover:!selected { color: #0f172a; background: #f8fafc; }
QTabBar QToolButton#btnClose { border: none; border-radius: 4px; padding: 0 4px; color: #64748b; background: transparent; }
QTabBar QToolButton#btnClose:hover { background: #fee2e2; color: #b91c1c; }

#CardHome, #CardLogin { background: #ffffff; border: 1px solid #e2e8f0; border-radius: 14px; }
#lblUsuarioLogado { color: #64748b; font-size: 10pt; text-transform: uppercase; letter-spacing: 1px; }
#txtUsuario { font-size: 20pt; font-weight: 600; color: #0f172a; }
#lblBoasVindas { font-size: 22pt; font-weight: 700; color: #ffffff; }
#lblMarca { font-size: 15pt; font-weight: 700; color: #ffffff; }
#lblMarcaSub, #lblPainelTexto { color: #ccfbf1; font-size: 10pt; }
#PainelMarca { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #0f766e, stop:1 #134e4a);
  border-top-left-radius: 14px; border-bottom-left-radius: 14px; }
#lblTituloLogin { font-size: 16pt; font-weight: 700; color: #0f172a; }
#lblSubtituloLogin { color: #64748b; }
#txtVersao { color: #94a3b8; font-size: 9pt; }

QLineEdit { background: #f8fafc; border: 1px solid #cbd5e1; border-radius: 8px; padding: 8px 10px; min-height: 20px;
  selection-background-color: #99f6e4; }
QLineEdit:focus { border: 1px solid #0f766e; background: #ffffff; }
QLabel.campo { color: #334155; font-weight: 600; }

QPushButton { background: #ffffff; border: 1px solid #cbd5e1; border-radius: 8px; padding: 7px 16px; }
QPushButton:hover { background: #f8fafc; border-color: #94a3b8; }
QPushButton#recbtnLogin, QPushButton#BtnAtualizar { background: #0f766e; color: #ffffff; border: none; font-weight: 600; }
QPushButton#recbtnLogin { padding: 10px 16px; font-size: 11pt; }
QPushButton#recbtnLogin:hover, QPushButton#BtnAtualizar:hover { background: #115e59; }
QPushButton#recbtnLogin:pressed, QPushButton#BtnAtualizar:pressed { background: #134e4a; }

#LyInfoConfig { background: #fff7ed; border: 1px solid #fed7aa; border-radius: 8px; }
#txtInformacao { color: #9a3412; }
#LyInfoUpdate, #LyUpdate { background: #eff6ff; border: 1px solid #bfdbfe; border-radius: 8px; }
#txtUpdateInfo { color: #1e40af; }
QToolButton#imgConfiguracao, QToolButton#imgClose, QToolButton#SvgUpdate { border: none; border-radius: 6px; padding: 4px; background: transparent; }
QToolButton#imgConfiguracao:hover, QToolButton#SvgUpdate:hover { background: #e2e8f0; }
QToolButton#imgClose:hover { background: #fee2e2; }
/* A screen's own action buttons (BotaoAcao, "Buscar CEP") and the look-up buttons ("…"). */
QToolButton[class="acaoExtra"] { background: #ffffff; border: 1px solid #cbd5e1; border-radius: 8px; padding: 7px 16px; font-weight: 600; min-height: 22px; }
QToolButton[class="acaoExtra"]:hover { background: #f8fafc; border-color: #94a3b8; }
QToolButton[class="acaoExtra"]:disabled { background: #f1f5f9; color: #94a3b8; border: 1px solid #e2e8f0; }
QToolButton[class="pesquisaCampo"] { background: #0f766e; color: #ffffff; border: none; border-radius: 8px; padding: 7px 12px; font-weight: 600; }
QToolButton[class="pesquisaCampo"]:hover { background: #115e59; }
QToolButton[class="pesquisaCampo"]:disabled { background: #e2e8f0; color: #94a3b8; }
QToolButton#btnFechar { border: none; border-radius: 6px; padding: 4px 8px; color: #64748b; background: transparent; }
QToolButton#btnFechar:hover { background: #fee2e2; color: #b91c1c; }
#frmAguarde { background: #ffffff; border: 1px solid #e2e8f0; border-radius: 10px; padding: 4px 8px; }
#lblAguarde { color: #334155; font-weight: 600; }
QToolTip { background: #0f172a; color: #f8fafc; border: none; padding: 4px 8px; border-radius: 4px; }
)");
}

// Runs the three steps in order: widget style, font, then sheet. The sheet's rules are drawn on
// top of the Fusion style chosen first.
void TViewStyle::Apply(QApplication& AApp)
{
    // QStyleFactory::create returns null when no style with that name is available. In that case
    // the platform's default style stays in use.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        AApp.setStyle(fusion);
    // Starts from the current application font, so its size and other attributes are kept and only
    // the families change.
    QFont font = AApp.font();
    // An ordered fallback list: the first family installed on the system is used, and the later
    // ones cover machines or glyphs that lack it.
    font.setFamilies({QStringLiteral("Inter"), QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans")});
    AApp.setFont(font);
    // The sheet's own font-size rules, such as the one on QWidget, take precedence over the point
    // size of the font set above.
    AApp.setStyleSheet(StyleSheet());
}

} // namespace tervalis::views
