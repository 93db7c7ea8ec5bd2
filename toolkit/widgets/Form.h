#pragma once
// A top-level window: caption, tag, client area, always-on-top and tool-window styles,
// activation and close events, a main menu, and the default and cancel buttons of its
// children (Enter and Escape).

#include "base/Types.h"

#include <QFont>
#include <QMainWindow>
#include <QPointer>
#include <optional>

#include "widgets/Menu.h"
class QPushButton;

class TForm : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int Tag READ Tag WRITE setTag)
    Q_PROPERTY(quint32 Color READ Color WRITE setColor)
    Q_PROPERTY(QFont Font READ Font WRITE setPageFont)
    Q_PROPERTY(int Left READ Left WRITE setLeft)
    Q_PROPERTY(int Top READ Top WRITE setTop)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Height READ Height WRITE setHeight)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE setClientWidth)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE setClientHeight)
    Q_PROPERTY(bool AlwaysOnTop READ AlwaysOnTop WRITE setAlwaysOnTop)
    Q_PROPERTY(bool ToolWindow READ ToolWindow WRITE setToolWindow)
    Q_PROPERTY(tk::TWindowState WindowState READ WindowState WRITE setWindowState)
    Q_PROPERTY(int PixelsPerInch MEMBER m_pixelsPerInch)
    Q_PROPERTY(int TextHeight MEMBER m_textHeight)
    Q_PROPERTY(TMainMenu* Menu READ Menu WRITE setMenu)
    Q_PROPERTY(TNotifyEvent OnActivate MEMBER OnActivate)
    Q_PROPERTY(TNotifyEvent OnDeactivate MEMBER OnDeactivate)
    Q_PROPERTY(TNotifyEvent OnClose MEMBER OnClose)

public:
    // A form with an owner is still a top-level window; the owner frees it.
    explicit TForm(QWidget* owner = nullptr);
    ~TForm() override;

    // Where child controls live: the window below its menu bar.
    QWidget* client() const { return m_client; }

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    int Tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    TColor Color() const { return m_color; }
    void setColor(TColor color);
    // The font as the page names it ("MS Sans Serif"); the window and its children draw with
    // its installed stand-in.
    QFont Font() const;
    void setPageFont(const QFont& font);
    // The window's outer bounds, frame and caption included. Set before the window first
    // shows, they count the frame the window manager is expected to add.
    int Left() const { return x(); }
    void setLeft(int left) { move(left, y()); }
    int Top() const { return y(); }
    void setTop(int top) { move(x(), top); }
    int Width() const { return outerSize().width(); }
    void setWidth(int width) { setOuterSize({width, Height()}); }
    int Height() const { return outerSize().height(); }
    void setHeight(int height) { setOuterSize({Width(), height}); }
    int ClientWidth() const { return m_client->width(); }
    void setClientWidth(int width) { setClientSize(width, ClientHeight()); }
    int ClientHeight() const { return m_client->height(); }
    void setClientHeight(int height) { setClientSize(ClientWidth(), height); }
    void setClientSize(int width, int height);
    bool AlwaysOnTop() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }
    void setAlwaysOnTop(bool onTop);
    // A small caption bar with a close box only. Qt::Tool shares its bits with Qt::Popup, so
    // only the window type tells them apart.
    bool ToolWindow() const { return windowType() == Qt::Tool; }
    void setToolWindow(bool tool);
    TWindowState WindowState() const { return m_windowState; }
    void setWindowState(TWindowState state) { m_windowState = state; }
    TMainMenu* Menu() const { return m_menu; }
    void setMenu(TMainMenu* menu);

    // The rectangle of the window on screen, frame and caption included.
    QRect outerRect() const { return frameGeometry(); }
    // The frame around the window: the real one once the window has been mapped, before that
    // the one the window manager is expected to add; nullopt while it cannot be known.
    std::optional<QMargins> frameMargins() const;
    QSize outerSize() const;
    // frameMargins() and outerSize() for a window that sizes or places itself by them: when the
    // window is then framed otherwise (no frame could be known yet, or the window manager's
    // estimate was off), frameBecameKnown() runs once the real one shows, to do it again.
    std::optional<QMargins> frameToPlaceBy();
    QSize outerSizeToPlaceBy();
    // Sizes the window by frameToPlaceBy(). Asked before the window is framed, the size is
    // asked again by the real frame when that differs.
    void setOuterSize(QSize outer);

    // Shows the window in its window state, active from that moment.
    void showInState();

    // Makes control the active control of this window and focuses it.
    void FocusControl(QWidget* control);
    // Activates the window and focuses its active control.
    void SetFocus();
    // The form's close: the close event runs, then the window hides.
    void Close() { close(); }

    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnClose;

protected:
    // The window became the active window or stopped being it.
    virtual void activationChanged(bool active);
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Runs once, when a window placed or sized before it was framed is framed otherwise than
    // it was placed by, so that it can do so again by the real frame. Here: the outer size
    // last asked before the framing, asked again.
    virtual void frameBecameKnown();

private:
    QPushButton* findButton(const char* role) const;
    void activationChange(bool active);
    void checkFrame();

    QWidget* m_client;
    int m_tag = 0;
    TColor m_color = clBtnFace;
    TWindowState m_windowState = wsNormal;
    int m_pixelsPerInch = 96;
    int m_textHeight = 13;
    QPointer<TMainMenu> m_menu;
    // A failed activation handler is reported with a box; closing the box gives the activation
    // back, which must not run the handler again and bring the box back, for ever.
    bool m_activationFailed = false;
    bool m_lostToReport = false;
    // Counted active since showInState, before the window system said so.
    bool m_activatedByShow = false;
    // A size or place was computed before the window was framed, by this frame (nullopt:
    // none could be known).
    bool m_placedUnframed = false;
    std::optional<QMargins> m_placedBy;
    std::optional<QSize> m_outerAskedUnframed;
};
