#include "BoardHighlight.h"

#include "runtime/Application.h"
#include "BoardAccessibility.h"
#include "BoardImage.h"
#include "BoardMenus.h"
#include "page/ComponentRegistry.h"
#include "widgets/Control.h"
#include "image/Graphic.h"
#include "HighlightRing.h"
#include "PopupForm.h"
#include "base/Seams.h"
#include "Titles.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

TBoardHighlight::TBoardHighlight(QWidget* parent) : TGraphicControl(parent)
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
    if (!m_popup)
        return;
    // The group's one popup goes with this circle without closing, so nothing else would
    // darken the rest of the group; a later entry there builds a popup anew.
    for (const QPointer<TBoardHighlight>& circle : group()) {
        if (circle && circle != this)
            circle->ClearHot();
    }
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
}

void TBoardHighlight::setRadioPanel(TRadioPanel* panel)
{
    if (panel == m_radioPanel)
        return;
    if (!panel) {
        m_radioPanel = nullptr;
        return;
    }
    if (QWidget* parent = parentWidget()) {
        for (QObject* child : parent->children()) {
            if (child == this || !Control::isExactly<TBoardHighlight>(child))
                continue;
            const auto* other = static_cast<TBoardHighlight*>(child);
            if (other->RadioPanel() == panel
                && (other->Title() != m_title || other->HighlightType() != m_highlightType)) {
                if (ComponentRegistry::inDesignMode(parent))
                    refusalBox(panel, other);
                return;
            }
        }
    }
    m_radioPanel = panel;
    if (ComponentRegistry::inDesignMode(this) && !Control::isLoading(this))
        offerGroupLink(panel);
}

void TBoardHighlight::refusalBox(const TRadioPanel* panel, const TBoardHighlight* other) const
{
    Seams::MessageBoxRequest box;
    box.caption = QStringLiteral("Error");
    box.text = panel->objectName() + QStringLiteral(" has already been assigned to ") + other->objectName()
        + QStringLiteral(".");
    box.icon = Seams::MessageIcon::Error;
    box.buttons = {Seams::MessageButton::Ok};
    box.defaultButton = Seams::MessageButton::Ok;
    Seams::messageBox(box);
}

void TBoardHighlight::offerGroupLink(TRadioPanel* panel)
{
    const QList<QPointer<TBoardHighlight>> circles = group();
    for (const QPointer<TBoardHighlight>& other : circles) {
        if (other == this || !other || other->RadioPanel() == panel)
            continue;
        Seams::MessageBoxRequest box;
        box.caption = QStringLiteral("Confirm");
        box.text = objectName() + QStringLiteral("'s RadioPanel property changed. Synchronize linked component ")
            + other->objectName() + QStringLiteral("?");
        box.icon = Seams::MessageIcon::Question;
        box.buttons = {Seams::MessageButton::Yes, Seams::MessageButton::No};
        box.defaultButton = Seams::MessageButton::Yes;
        // Yes links directly: the group agrees on the panel, so there is nothing to refuse.
        if (Seams::messageBox(box) == Seams::MessageButton::Yes)
            other->m_radioPanel = panel;
    }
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
    PinPopup(this);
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

void TBoardHighlight::SettleLeaveGraces()
{
    const QObjectList siblings = parentWidget() ? parentWidget()->children() : QObjectList{this};
    for (QObject* child : siblings) {
        if (!Control::isExactly<TBoardHighlight>(child))
            continue;
        QPointer<TBoardHighlight> circle = static_cast<TBoardHighlight*>(child);
        if (!circle->LeaveGracePending())
            continue;
        if (circle == this || (onBoardImage() && sameGroup(circle)))
            circle->m_leaveGrace.stop();
        else
            circle->EndLeaveGrace();
    }
}

bool TBoardHighlight::onBoardImage() const
{
    return Control::isExactly<TBoardImage>(parentWidget());
}

bool TBoardHighlight::sameGroup(const TBoardHighlight* other) const
{
    return other->parentWidget() == parentWidget() && other->Title() == m_title
        && other->HighlightType() == m_highlightType;
}

QList<QPointer<TBoardHighlight>> TBoardHighlight::group() const
{
    QList<QPointer<TBoardHighlight>> circles;
    if (!onBoardImage())
        return circles;
    for (QObject* child : parentWidget()->children()) {
        if (Control::isExactly<TBoardHighlight>(child)) {
            auto* circle = static_cast<TBoardHighlight*>(child);
            if (sameGroup(circle))
                circles.append(circle);
        }
    }
    return circles;
}

bool TBoardHighlight::groupHasPopup() const
{
    if (!onBoardImage())
        return m_createPopup || m_popup;
    for (const QPointer<TBoardHighlight>& circle : group()) {
        if (circle && (circle->CreatePopup() || circle->Popup()))
            return true;
    }
    return false;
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
    BoardAccessibility::nameFields(m_radioPanel, m_plainTitle);
    if (onBoardImage()) {
        m_menu = static_cast<TBoardImage*>(parentWidget())->Menu();
        AddMenuEntry(this);
    } else {
        m_menu = nullptr;
    }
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
    if (auto* board = qobject_cast<TBoardImage*>(parent)) {
        // Only the part under this circle, from the picture the board has decoded already.
        QPainter painter(&image);
        board->drawPaintedPicture(painter, area);
    } else {
        QPainter painter(&image);
        parent->render(&painter, QPoint(), QRegion(area), QWidget::DrawWindowBackground);
    }
    QPainter painter(&image);
    for (QObject* child : parent->children()) {
        if (child == this)
            break;
        auto* sibling = qobject_cast<QWidget*>(child);
        if (!sibling || sibling->isWindow() || !sibling->isVisible() || !sibling->geometry().intersects(area))
            continue;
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
    PinPopup(this);
}

void TBoardHighlight::MouseEnter(int marker)
{
    if (marker == 0)
        SettleLeaveGraces();
    if (m_hot)
        return;
    m_hot = true;
    update();
    if (m_createPopup)
        OpenPopup(this);
    BoardAccessibility::popupStateChanged(this);
    if (marker == 1)
        return;
    for (const QPointer<TBoardHighlight>& circle : group()) {
        if (circle)
            circle->MouseEnter(1);
    }
}

void TBoardHighlight::MouseLeave(int marker)
{
    if (!m_hot)
        return;
    if (TPopupForm* popup = m_popup; popup && !m_pinned) {
        if (popup->pointerOnPopup())
            PointerIntoPopup();
        else
            m_leaveGrace.start();
    }
    if (!groupHasPopup()) {
        // No popup will ever close for this group, and closing is what darkens it.
        ClearHot();
        for (const QPointer<TBoardHighlight>& circle : group()) {
            if (circle)
                circle->ClearHot();
        }
    }
    if (marker == 1)
        return;
    for (const QPointer<TBoardHighlight>& circle : group()) {
        if (circle)
            circle->MouseLeave(1);
    }
}

void TBoardHighlight::SetPopupActive(bool active, bool spread)
{
    m_popupActive = active;
    raise();
    update();
    if (!spread || !onBoardImage())
        return;
    // Raising moves a circle to the end of the child list: the walk stays at its index and
    // its end moves in by one, so each circle is seen once.
    QWidget* parent = parentWidget();
    qsizetype end = parent->children().size();
    qsizetype i = 0;
    while (i < end) {
        QObject* child = parent->children().at(i);
        if (child != this && Control::isExactly<TBoardHighlight>(child)
            && sameGroup(static_cast<TBoardHighlight*>(child))) {
            static_cast<TBoardHighlight*>(child)->SetPopupActive(active, false);
            --end;
        } else {
            ++i;
        }
    }
}

void TBoardHighlight::ClearHot()
{
    // The group went dark: its popup is closed, and there is nothing left to wait for.
    m_leaveGrace.stop();
    m_hot = false;
    update();
    BoardAccessibility::popupStateChanged(this);
}

void TBoardHighlight::setPinned(bool pinned)
{
    m_pinned = pinned;
    if (pinned)
        m_leaveGrace.stop();
}
