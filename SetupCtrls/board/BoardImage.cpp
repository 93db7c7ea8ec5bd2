#include "BoardImage.h"

#include "base/Exceptions.h"
#include "page/ComponentRegistry.h"
#include "page/PageLoader.h"
#include "runtime/Application.h"
#include "widgets/Control.h"
#include "widgets/Form.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QScopedValueRollback>
#include <QWindow>
#include <cmath>

TBoardImage::TBoardImage(QWidget* parent)
    : TPanel(parent)
{
    m_picture.OnChange = [this] {
        m_failureReported = false;
        pictureChanged();
    };
    resize(width(), 105);
    resize(105, 105);
    setAutoSize(true);
    m_menu = nullptr;
    m_painted = false;
    setStretch(false);
    watchParent();
}

TBoardImage::~TBoardImage()
{
    // The picture goes first; the child circles go with the widget.
    m_picture.OnChange = nullptr;
    m_picture.clear();
}

void TBoardImage::setScale(bool scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    pictureChanged();
}

void TBoardImage::setAutoSize(bool autoSize)
{
    if (autoSize == m_autoSize)
        return;
    m_autoSize = autoSize;
    if (autoSize && m_picture.width() > 0 && m_picture.height() > 0) {
        int w = width();
        int h = height();
        if (CanAutoSize(w, h))
            resize(w, h);
    }
}

void TBoardImage::setCenter(bool center)
{
    if (center == m_center)
        return;
    m_center = center;
    pictureChanged();
}

void TBoardImage::setStretch(bool stretch)
{
    if (stretch == m_stretch)
        return;
    m_stretch = stretch;
    pictureChanged();
}

void TBoardImage::setTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    pictureChanged();
}

void TBoardImage::setPictureData(const QByteArray& data)
{
    // Decoding the header first means a bad file changes nothing.
    std::unique_ptr<TGraphic> graphic = data.isEmpty() ? nullptr : TPicture::graphicFromData(data);
    m_pictureData = data;
    m_picture.setGraphic(std::move(graphic));
    loadDoubleSize();
}

void TBoardImage::loadDoubleSize()
{
    // Qt's naming: card@2x.jpg beside card.jpg, read when a screen with more than one pixel
    // per page pixel first shows the picture.
    const QFileInfo file(PageLoader::resourceFile(this, "Picture"));
    if (!m_picture.graphic() || file.fileName().isEmpty())
        return;
    const QString name = file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral("@2x.")
        + file.suffix();
    if (!QFile::exists(name))
        return;
    const auto report = [name](const QString& why) { ErrorReport::post(name + QStringLiteral(": ") + why); };
    m_picture.setDoubleSizeLoader(
        [name, report]() -> std::unique_ptr<TGraphic> {
            QFile twice(name);
            try {
                if (!twice.open(QIODevice::ReadOnly))
                    throw EInvalidGraphic(twice.errorString());
                return TPicture::graphicFromData(twice.readAll());
            } catch (const EInvalidGraphic& error) {
                report(error.message());
                return nullptr;
            }
        },
        [report, base = file.fileName()] { report(QStringLiteral("not twice the size of ") + base); });
}

bool TBoardImage::CanAutoSize(int& newWidth, int& newHeight) const
{
    if (designing() && (m_picture.width() < 1 || m_picture.height() < 1))
        return true;
    if (m_align == alNone || m_align == alLeft || m_align == alRight)
        newWidth = m_picture.width();
    if (m_align == alNone || m_align == alTop || m_align == alBottom)
        newHeight = m_picture.height();
    return true;
}

void TBoardImage::pictureChanged()
{
    ++m_pictureChanges;
    if (m_picture.width() >= 1 && m_picture.height() >= 1) {
        m_aspectRatio = double(m_picture.height()) / double(m_picture.width());
        if (!std::isfinite(m_aspectRatio))
            m_aspectRatio = 1.0;
    }
    if (m_autoSize && m_picture.width() > 0 && m_picture.height() > 0)
        setGeometry(x(), y(), m_picture.width(), m_picture.height());
    if (TGraphic* graphic = m_picture.graphic()) {
        graphic->setTransparent(m_transparent);
        m_opaque = !graphic->transparent()
            && (m_stretch || (graphic->width() >= width() && graphic->height() >= height()));
    } else {
        m_opaque = false;
    }
    if (!m_drawing)
        update();
}

QRect TBoardImage::destRect() const
{
    if (m_stretch)
        return rect();
    const int pw = m_picture.width();
    const int ph = m_picture.height();
    if (m_center)
        return QRect((width() - pw) / 2, (height() - ph) / 2, pw, ph);
    return QRect(0, 0, pw, ph);
}

void TBoardImage::recordDesignedPlace()
{
    if (m_painted)
        return;
    m_designedLeft = x();
    m_designedTop = y();
    m_painted = true;
}

bool TBoardImage::centerOnParent()
{
    if (!parentWidget())
        return false;
    const QSize outer = Control::parentOuterSize(this);
    const int left = (outer.width() - width()) / 2;
    const int top = (outer.height() - height()) / 2;
    if (left == x() && top == y())
        return false;
    move(left, top);
    return true;
}

void TBoardImage::drawPaintedPicture(QPainter& painter, const QRect& area)
{
    const QRect wanted = area & rect();
    if (wanted.isEmpty())
        return;
    painter.save();
    painter.translate(-area.topLeft());
    painter.setClipRect(wanted);
    painter.fillRect(wanted, toQColor(Color()));
    if (m_picture.graphic())
        drawPicture(painter);
    painter.restore();
}

void TBoardImage::drawPictureInPaint(QPainter& painter)
{
    // What the picture's drawing changes asks for no paint of its own: this is the paint.
    const QScopedValueRollback<bool> drawing(m_drawing, true);
    drawPicture(painter);
}

bool TBoardImage::designing() const
{
    return ComponentRegistry::inDesignMode(this);
}

void TBoardImage::paintEvent(QPaintEvent* event)
{
    if (designing()) {
        designPaint(event);
        return;
    }
    recordDesignedPlace();
    // Moving repaints the image at its new place; what this paint would draw at the old place
    // is covered by the parent at once, so drawing it would only flicker.
    if (m_centerOnForm && centerOnParent())
        return;

    QPainter painter(this);
    if (!m_opaque)
        painter.fillRect(rect(), toQColor(Color()));
    drawPictureInPaint(painter);
}

void TBoardImage::designPaint(QPaintEvent*)
{
    // On the design surface the image stays where the page puts it, and its height follows
    // the picture's proportions so the circles keep their places on the photograph.
    recordDesignedPlace();
    // Without a picture there are no proportions to follow: the board keeps its height.
    if (m_scale && m_aspectRatio > 0) {
        const int scaledHeight = int(std::nearbyint(width() * m_aspectRatio));
        if (scaledHeight != height())
            resize(width(), scaledHeight);
    }
    QPainter painter(this);
    if (!m_opaque)
        painter.fillRect(rect(), toQColor(Color()));
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(0, 0, width(), height()).adjusted(0, 0, -1, -1));
    drawPictureInPaint(painter);
}

void TBoardImage::drawPicture(QPainter& painter)
{
    TGraphic* graphic = m_picture.graphic();
    if (!graphic)
        return;
    m_picture.draw(painter, destRect());
    // A damaged picture fails at its first draw and draws nothing ever after: one report, and
    // not from inside the paint.
    const QString error = graphic->errorString();
    if (error.isEmpty() || m_failureReported)
        return;
    m_failureReported = true;
    QString file = PageLoader::resourceFile(this, "Picture");
    if (file.isEmpty())
        file = objectName() + QStringLiteral(".Picture");
    ErrorReport::post(file + QStringLiteral(": ") + error);
}

bool TBoardImage::event(QEvent* event)
{
    if (event->type() == WM_STARTTOUR) {
        if (TBoardHighlight* first = m_first) {
            first->MouseEnter(0);
            if (m_first)
                m_first->Click();
            if (m_first)
                m_first->MouseLeave(0);
        }
        event->accept();
        return true;
    }
    if (event->type() == QEvent::ParentChange)
        watchParent();
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)
        m_groupsKnown = false;
    // Centred before the window's first frame, that frame already shows the photograph in
    // its place: no frame at the designed place, no second paint.
    if (event->type() == QEvent::Show && !m_painted && m_centerOnForm && !designing()) {
        recordDesignedPlace();
        centerOnParent();
    }
    return TPanel::event(event);
}

bool TBoardImage::isExactlyBoard() const
{
    return Control::isExactly<TBoardImage>(this);
}

namespace {

std::pair<QString, int> groupKey(const TBoardHighlight* circle)
{
    return {circle->Title(), int(circle->HighlightType())};
}

} // namespace

QList<QPointer<TBoardHighlight>> TBoardImage::groupOf(const TBoardHighlight* circle)
{
    if (!m_groupsKnown) {
        m_groups.clear();
        for (QObject* child : children()) {
            if (Control::isExactly<TBoardHighlight>(child)) {
                auto* member = static_cast<TBoardHighlight*>(child);
                m_groups[groupKey(member)].append(member);
            }
        }
        m_groupsKnown = true;
    }
    return m_groups.value(groupKey(circle));
}

void TBoardImage::restacked(const TBoardHighlight* circle)
{
    if (!m_groupsKnown)
        return;
    // Raising, as every lit circle is, moves a circle to the end of the children, and so of
    // its group; anything else is walked again.
    const auto it = m_groups.find(groupKey(circle));
    const qsizetype at = it == m_groups.end() ? -1 : it->indexOf(circle);
    if (at < 0 || children().isEmpty() || children().constLast() != circle) {
        m_groupsKnown = false;
        return;
    }
    it->move(at, it->size() - 1);
}

void TBoardImage::watchParent()
{
    if (m_watchedParent)
        m_watchedParent->removeEventFilter(this);
    m_watchedParent = Control::logicalParent(this);
    if (m_watchedParent)
        m_watchedParent->installEventFilter(this);
}

bool TBoardImage::eventFilter(QObject* watched, QEvent* event)
{
    // Centring at once when the window changes size keeps the photograph from jumping at the
    // next paint; before the designed place is recorded, the place must stay for the record.
    // At the start of the window's paint its frame is known, which it may not have been
    // when the image was first shown.
    if (watched == m_watchedParent && m_centerOnForm && !designing()
        && ((event->type() == QEvent::Resize && m_painted) || event->type() == QEvent::Paint)) {
        recordDesignedPlace();
        centerOnParent();
    }
    return TPanel::eventFilter(watched, event);
}
