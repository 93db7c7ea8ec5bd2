#include "BoardHighlight.h"

#include "BoardSurface.h"
#include "HighlightBehaviour.h"
#include "HighlightRing.h"
#include "PopupForm.h"
#include "Titles.h"
#include "image/Graphic.h"
#include "page/ComponentRegistry.h"
#include "runtime/Application.h"
#include "widgets/ChildGrid.h"
#include "widgets/Control.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>

#include <cmath>

TBoardHighlight::TBoardHighlight(QWidget* parent)
    : TGraphicControl(parent)
{
    resize(65, 65);
    m_idleImage = QImage(0, 0, QImage::Format_RGB32);
    m_hotImage = QImage(0, 0, QImage::Format_RGB32);
    m_litImage = QImage(0, 0, QImage::Format_RGB32);
    applyLook();
    m_leaveGrace.setSingleShot(true);
    m_leaveGrace.setInterval(LeaveGraceMs);
    connect(&m_leaveGrace, &QTimer::timeout, this, [this] { guarded([this] { EndLeaveGrace(); }); });
}

TBoardHighlight::~TBoardHighlight()
{
    if (m_radioPanel)
        m_radioPanel->Unlink(this);
    if (!m_popup)
        return;
    THighlightBehaviour::instance().popupGoing(this);
    // Freed while this circle is still whole: hiding it on the way out reports a deactivation.
    delete m_popup.data();
}

void TBoardHighlight::setHighlightType(THighlightType type)
{
    if (type == m_highlightType)
        return;
    m_highlightType = type;
    applyLook();
    update();
    regroup();
}

void TBoardHighlight::applyLook()
{
    struct Look {
        THighlightType type;
        TColor ring;
        float idle, lit, hot;
    };
    static constexpr Look looks[] = {
        {htOptions, rgbColor(0, 0, 255), 0.25f, 0.5f, 1.0f},
        {htSettings, rgbColor(255, 255, 0), 0.5f, 0.75f, 1.0f},
        {htCalibration, rgbColor(255, 0, 0), 0.5f, 0.75f, 1.0f},
    };
    for (const Look& look : looks) {
        if (look.type == m_highlightType) {
            m_ringColor = look.ring;
            m_idleStrength = look.idle;
            m_litStrength = look.lit;
            m_hotStrength = look.hot;
        }
    }
}

void TBoardHighlight::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    m_plainTitle = Titles::RemoveAmpersands(title);
    m_titleIdent = Titles::MakeIdentifier(title);
    regroup();
}

void TBoardHighlight::regroup()
{
    if (TBoardSurface* board = TBoardSurface::of(parentWidget()))
        board->regroup();
}

bool TBoardHighlight::event(QEvent* event)
{
    if (event->type() == QEvent::ZOrderChange) {
        if (TBoardSurface* board = TBoardSurface::of(parentWidget()))
            board->restacked(this);
    }
    return TGraphicControl::event(event);
}

void TBoardHighlight::setRadioPanel(TRadioPanel* panel)
{
    if (panel == m_radioPanel)
        return;
    if (panel && !THighlightBehaviour::instance().mayLink(this, panel))
        return;
    if (m_radioPanel)
        m_radioPanel->Unlink(this);
    m_radioPanel = panel;
    if (!panel)
        return;
    panel->Link(this);
    if (ComponentRegistry::inDesignMode(this) && !Control::isLoading(this))
        THighlightBehaviour::instance().linked(this, panel);
}

TPopupForm* TBoardHighlight::Popup() const
{
    return m_popup;
}

void TBoardHighlight::setPopup(TPopupForm* popup)
{
    if (m_popup)
        m_popup->removeEventFilter(this);
    m_popup = popup;
    if (popup)
        popup->installEventFilter(this);
}

bool TBoardHighlight::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: the popup also reports events while it is being destroyed, when it is no
    // longer a popup to compare with.
    if (event->type() == QEvent::Enter && m_leaveGrace.isActive() && watched == m_popup) {
        m_leaveGrace.stop();
        guarded([this] { PointerIntoPopup(); });
    }
    return TGraphicControl::eventFilter(watched, event);
}

void TBoardHighlight::PointerIntoPopup()
{
    if (!m_popup)
        return;
    m_popup->CloseOnLeave = true;
    m_popup->watchFrame();
    THighlightBehaviour::instance().pin(this);
}

void TBoardHighlight::EndLeaveGrace()
{
    m_leaveGrace.stop();
    TPopupForm* popup = m_popup;
    if (!popup || !popup->isVisible() || m_pinned)
        return;
    // The pointer may rest on the popup's frame, which brings the window no enter event.
    if (popup->pointerOnPopup())
        PointerIntoPopup();
    else
        popup->Close();
}

const QImage& TBoardHighlight::shownImage() const
{
    if (m_hot && m_popupActive)
        return m_hotImage;
    if (m_hot || m_popupActive)
        return m_litImage;
    return m_idleImage;
}

void TBoardHighlight::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const qreal scale = paintDeviceScale(painter);
    if (ComponentRegistry::inDesignMode(this)) {
        // The look follows every size change on the design surface; menus belong to the
        // running program.
        RenderImages(scale);
        m_prepared = true;
    } else if (!m_prepared) {
        FirstPaintSetUp(scale);
        m_prepared = true;
        updateOpaque();
    } else if (scale != m_imageScale) {
        // The window went to a screen of another pixel ratio, or is drawn into an image.
        RenderImages(scale);
        updateOpaque();
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), shownImage(), QRectF(0, 0, width() * scale, height() * scale));
}

void TBoardHighlight::resizeEvent(QResizeEvent* event)
{
    TGraphicControl::resizeEvent(event);
    updateOpaque();
}

void TBoardHighlight::updateOpaque()
{
    // Once the images cover the whole circle a repaint is one block copy: the board need not
    // draw the photograph beneath it first. Images keep their first size, so a circle grown
    // since then lets the board show around them.
    const QSizeF covered = m_idleImage.deviceIndependentSize();
    setAttribute(Qt::WA_OpaquePaintEvent,
                 m_prepared && covered.width() >= width() && covered.height() >= height());
}

void TBoardHighlight::FirstPaintSetUp(qreal scale)
{
    RenderImages(scale);
    THighlightBehaviour::instance().firstPaint(this);
}

QImage TBoardHighlight::captureBackground(qreal scale) const
{
    QImage image(QSize(int(std::ceil(width() * scale - 1e-9)), int(std::ceil(height() * scale - 1e-9))),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    QWidget* parent = parentWidget();
    if (!parent) {
        image.fill(palette().color(QPalette::Window));
        return image;
    }
    image.fill(parent->palette().color(parent->backgroundRole()));
    // The parent alone, children left out, gives what it painted beneath this circle. Then
    // whatever was painted over that before this circle: its earlier siblings, in stacking
    // order. A circle among them contributes the image it shows now.
    const QRect area = geometry();
    if (TBoardSurface* board = TBoardSurface::under(parent)) {
        // Only the part under this circle, from the picture the board has decoded already.
        QPainter painter(&image);
        board->drawPaintedPicture(painter, area);
    } else {
        QPainter painter(&image);
        parent->render(&painter, QPoint(), QRegion(area), QWidget::DrawWindowBackground);
    }
    QPainter painter(&image);
    for (QWidget* sibling : ChildGrid::below(parent, this, area)) {
        const QPoint offset = sibling->pos() - area.topLeft();
        if (auto* circle = qobject_cast<TBoardHighlight*>(sibling)) {
            if (circle->Prepared())
                painter.drawImage(QRectF(offset, QSizeF(circle->size())), circle->shownImage(),
                                  QRectF(QPointF(), QSizeF(circle->size()) * circle->ImageScale()));
        } else {
            sibling->render(&painter, offset, QRegion(), QWidget::DrawChildren);
        }
    }
    return image;
}

void TBoardHighlight::RenderImages(qreal scale)
{
    m_imageScale = scale;
    const QImage background = captureBackground(scale);
    const int a = width() - 1;
    const int b = height() - 1;
    const auto s = float(scale);
    m_idleImage = background.copy();
    HighlightRing::RenderRing(m_idleImage, a, b, false, m_ringColor, m_idleStrength, s);
    m_hotImage = background.copy();
    HighlightRing::RenderRing(m_hotImage, a, b, true, m_ringColor, m_hotStrength, s);
    m_litImage = background.copy();
    HighlightRing::RenderRing(m_litImage, a, b, false, m_ringColor, m_litStrength, s);
}

void TBoardHighlight::Click()
{
    TGraphicControl::Click();
    THighlightBehaviour::instance().click(this);
}

// On the design surface the pointer selects and does not hover: a popup would take the
// circle's panel off the form being edited.
void TBoardHighlight::MouseEnter(int marker)
{
    if (!ComponentRegistry::inDesignMode(this))
        THighlightBehaviour::instance().enter(this, marker);
}

void TBoardHighlight::MouseLeave(int marker)
{
    if (!ComponentRegistry::inDesignMode(this))
        THighlightBehaviour::instance().leave(this, marker);
}

void TBoardHighlight::SetPopupActive(bool active, bool spread)
{
    m_popupActive = active;
    raise();
    update();
    if (spread)
        THighlightBehaviour::instance().popupActivated(this, active);
}

void TBoardHighlight::ClearHot()
{
    // The group went dark: its popup is closed, and there is nothing left to wait for.
    m_leaveGrace.stop();
    m_hot = false;
    update();
    tellReaders();
}

void TBoardHighlight::tellReaders()
{
    // Every hover comes here: with no reader listening there is nobody to tell.
    if (!QAccessible::isActive())
        return;
    // Told once the opening or closing is over: a closing popup is still shown while its
    // close event runs, and the reader asks for the state when it hears of the change.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QAccessible::State changed;
            changed.expanded = true;
            changed.collapsed = true;
            changed.checked = true;
            QAccessibleStateChangeEvent event(this, changed);
            QAccessible::updateAccessibility(&event);
        },
        Qt::QueuedConnection);
}

void TBoardHighlight::setPinned(bool pinned)
{
    m_pinned = pinned;
    if (pinned)
        m_leaveGrace.stop();
}
