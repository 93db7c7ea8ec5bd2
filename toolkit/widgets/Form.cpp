#include "widgets/Form.h"

#include "runtime/Application.h"
#include "runtime/FontSubstitutes.h"
#include "widgets/ActiveControl.h"
#include "widgets/Anchors.h"
#include "widgets/Menu.h"
#include "x11/FrameExtents.h"
#include "x11/WindowType.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QWindow>
#include <utility>

TForm::TForm(QWidget* owner)
    : QMainWindow(owner, Qt::Window), m_client(new QWidget(this))
{
    ActiveControl::install();
    m_client->setObjectName(QStringLiteral("tkClientArea"));
    m_client->setAutoFillBackground(true);
    setCentralWidget(m_client);
    setColor(clBtnFace);
    // Windows' font for new windows: "MS Sans Serif" at 8 points (11 pixels at 96 dpi).
    QFont standard(QStringLiteral("MS Sans Serif"));
    standard.setPixelSize(11);
    setPageFont(standard);
    // A window created empty at run time: 320 x 240, placed by the window manager unless
    // someone moves it (any position of ours becomes a user-specified one).
    resize(320, 240);
    // A report's box that closed onto another program's window gives no activation back.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            m_lostToReport = false;
    });
    // Another window took the focus from a window the window system never activated.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        if (m_activatedByShow && focus && focus != windowHandle()) {
            m_activatedByShow = false;
            activationChange(false);
        }
    });
}

TForm::~TForm() = default;

void TForm::setColor(TColor color)
{
    m_color = color;
    QPalette palette = m_client->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    m_client->setPalette(palette);
}

QFont TForm::Font() const
{
    return FontSubstitutes::givenFont(this);
}

void TForm::setPageFont(const QFont& font)
{
    FontSubstitutes::setGivenFont(this, font);
}

void TForm::setClientSize(int width, int height)
{
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    resize(width, height + menuHeight);
    m_client->setGeometry(0, menuHeight, width, height);
    Anchors::realign(m_client);
}

void TForm::setAlwaysOnTop(bool onTop)
{
    if (onTop != AlwaysOnTop())
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

void TForm::setToolWindow(bool tool)
{
    if (tool == ToolWindow())
        return;
    // Without the customise hint Qt offers minimise and maximise as well, and a window
    // manager then iconifies the whole program from a popup.
    constexpr Qt::WindowFlags toolHints =
        Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    const Qt::WindowFlags kept = windowFlags() & Qt::WindowStaysOnTopHint;
    setWindowFlags((tool ? toolHints : Qt::Window) | kept);
    WindowType::declare(this);
}

bool TForm::event(QEvent* event)
{
    if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show)
        WindowType::declare(this);
    return QMainWindow::event(event);
}

namespace {

QMargins between(QRect outer, QRect inner)
{
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

} // namespace

std::optional<QMargins> TForm::frameMargins() const
{
    // Qt knows the frame only once the window manager has framed the window.
    if (frameGeometry() != geometry())
        return between(frameGeometry(), geometry());
    return FrameExtents::expected(windowFlags());
}

std::optional<QMargins> TForm::frameToPlaceBy()
{
    std::optional<QMargins> frame = frameMargins();
    // Until the window is framed its frame is only expected: metacity, for one, answers for a
    // normal window's caption, which is taller than a tool window's.
    if (frameGeometry() == geometry()) {
        m_placedUnframed = true;
        m_placedBy = frame;
    }
    return frame;
}

QSize TForm::outerSize() const
{
    return size().grownBy(frameMargins().value_or(QMargins()));
}

QSize TForm::outerSizeToPlaceBy()
{
    return size().grownBy(frameToPlaceBy().value_or(QMargins()));
}

void TForm::setOuterSize(QSize outer)
{
    if (frameGeometry() == geometry())
        m_outerAskedUnframed = outer;
    const QSize inner = outer.shrunkBy(frameToPlaceBy().value_or(QMargins()));
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    setClientSize(inner.width(), inner.height() - menuHeight);
}

void TForm::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // A mapped window in its normal state shows the frame every window of its kind gets.
    if (isVisible() && frameGeometry() != geometry() && windowState() == Qt::WindowNoState)
        FrameExtents::remember(windowFlags(), between(frameGeometry(), geometry()));
    checkFrame();
}

void TForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    checkFrame();
}

void TForm::frameBecameKnown()
{
    // A maximised or full-screen window takes the size its state gives it.
    const std::optional<QSize> outer = std::exchange(m_outerAskedUnframed, std::nullopt);
    if (outer && windowState() == Qt::WindowNoState)
        setOuterSize(*outer);
}

void TForm::checkFrame()
{
    if (!m_placedUnframed || !isVisible() || frameGeometry() == geometry())
        return;
    m_placedUnframed = false;
    if (m_placedBy != between(frameGeometry(), geometry()))
        guarded([this] { frameBecameKnown(); });
}

void TForm::setMenu(TMainMenu* menu)
{
    if (menu == m_menu)
        return;
    m_menu = menu;
    if (!menu) {
        setMenuBar(nullptr);
        return;
    }
    auto* bar = new QMenuBar(this);
    setMenuBar(bar);
    menu->attach(bar);
}

void TForm::showInState()
{
    switch (m_windowState) {
    case wsMaximized: showMaximized(); break;
    case wsMinimized: showMinimized(); break;
    case wsNormal: show(); break;
    }
    // Showing a window activates it before its first paint on Windows, which the pages were
    // written for. A window manager's activation comes later, or never when it keeps a new
    // window from taking the focus, and the page's first activation must not wait for it.
    if (!isActiveWindow() && !m_activatedByShow) {
        m_activatedByShow = true;
        activationChange(true);
    }
}

void TForm::FocusControl(QWidget* control)
{
    ActiveControl::focusControl(control);
}

void TForm::SetFocus()
{
    raise();
    activateWindow();
    if (QWidget* active = ActiveControl::of(this))
        active->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm::activationChanged(bool active)
{
    fire(active ? OnActivate : OnDeactivate, this);
}

void TForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        const bool active = isActiveWindow();
        // The window system's activation of a window already active since it was shown.
        if (std::exchange(m_activatedByShow, false) && active)
            return;
        activationChange(active);
    }
}

void TForm::activationChange(bool active)
{
    if (!active) {
        // Taken by one of our windows while a report is open: the report's box.
        m_lostToReport = ErrorReport::showing() && QApplication::activeWindow();
    } else {
        const bool givenBack = std::exchange(m_lostToReport, false) || ErrorReport::showing();
        if (givenBack && m_activationFailed)
            return;
    }
    guarded([&] {
        // Marked before the handler runs, so the report of its failure already sees it.
        if (active)
            m_activationFailed = true;
        activationChanged(active);
        if (active)
            m_activationFailed = false;
    });
}

void TForm::closeEvent(QCloseEvent* event)
{
    guarded([this] { fire(OnClose, this); });
    if (!parentWidget()) {
        event->accept();
        return;
    }
    // A window with an owner only hides: Qt would destroy its native window, and with it the
    // place and size the next showing should find again.
    event->ignore();
    hide();
}

QPushButton* TForm::findButton(const char* role) const
{
    const auto buttons = m_client->findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        if (button->property(role).toBool() && button->isVisible() && button->isEnabled()
            && button->window() == this)
            return button;
    }
    return nullptr;
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool escape = event->key() == Qt::Key_Escape;
    if ((enter || escape) && event->modifiers() == Qt::NoModifier) {
        QWidget* focus = focusWidget();
        // A multi-line text view keeps Enter for itself.
        const bool textView = qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus)
            || (focus && (qobject_cast<QTextEdit*>(focus->parentWidget()) || qobject_cast<QPlainTextEdit*>(focus->parentWidget())));
        if (escape || !textView) {
            if (QPushButton* button = findButton(escape ? "tkCancel" : "tkDefault")) {
                button->click();
                event->accept();
                return;
            }
        }
    }
    QMainWindow::keyPressEvent(event);
}
