#include "SummaryPrinter.h"

#include "board/BoardImage.h"
#include "board/RadioPanel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QtMath>
#include <algorithm>

namespace SummaryPrinter {

namespace {

QFont printFont(qreal points, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    // Without ligatures the printed words are the words a reader searches and copies.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// Lays the blocks down the page and starts a new page when the next one does not fit.
class PageFlow {
public:
    PageFlow(QPrinter& printer, QPainter& painter)
        : m_printer(printer), m_painter(painter) {}

    qreal width() const { return m_printer.width(); }

    // Room for a block of height h: a new page when it does not fit below what is there.
    qreal take(qreal h)
    {
        if (m_y > 0 && m_y + h > m_printer.height()) {
            m_printer.newPage();
            m_y = 0;
        }
        const qreal top = m_y;
        m_y += h;
        return top;
    }
    void skip(qreal h) { m_y += h; }

    void text(const QString& text, const QFont& font, int flags)
    {
        m_painter.setFont(font);
        const QRectF bounds = m_painter.boundingRect(QRectF(0, 0, width(), 1e6), flags | Qt::TextWordWrap, text);
        const qreal top = take(bounds.height());
        m_painter.drawText(QRectF(0, top, width(), bounds.height()), flags | Qt::TextWordWrap, text);
    }

    // A widget's printed size: its page size at the shared scale, narrowed to the page.
    QSizeF printedSize(const QWidget* widget, qreal scale) const
    {
        const QSizeF logical = QSizeF(widget->size()) * scale;
        return logical.width() > width() ? logical * (width() / logical.width()) : logical;
    }
    // Printer pixels per page pixel for that size.
    qreal ratio(const QWidget* widget, qreal scale) const
    {
        return widget->width() > 0 ? printedSize(widget, scale).width() / widget->width() : scale;
    }

    // Drawn at the printer's own resolution, so the drawings, circles and the photograph's
    // double size draw themselves at that ratio instead of being a screen grab scaled up.
    void picture(QWidget* widget, qreal scale)
    {
        if (!widget || widget->size().isEmpty())
            return;
        image(SettingsSummary::picture(widget, ratio(widget, scale)), printedSize(widget, scale));
    }

    void image(const QImage& image, const QSizeF& size)
    {
        if (image.isNull())
            return;
        const qreal top = take(size.height());
        m_painter.drawImage(QRectF(QPointF(0, top), size), image, QRectF(image.rect()));
    }

private:
    QPrinter& m_printer;
    QPainter& m_painter;
    qreal m_y = 0;
};

} // namespace

bool print(QPrinter& printer, const QString& heading, QWidget* page, const QList<SettingsSummary::Group>& groups,
           QString& error)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        error = QStringLiteral("the printer could not be opened");
        return false;
    }
    PageFlow flow(printer, painter);
    const QFont headingFont = printFont(16, true);
    const QFont titleFont = printFont(12, true);
    const QFont wordsFont = printFont(10, false);
    const qreal gap = QFontMetricsF(wordsFont, &printer).height();

    if (!heading.isEmpty()) {
        flow.text(heading, headingFont, Qt::AlignHCenter);
        flow.skip(gap);
    }

    // Screen pixels to printer pixels at the screen's 96 dots per inch, narrowed to the page
    // when the photograph is wider; the panels share the photograph's scale.
    qreal scale = printer.resolution() / 96.0;
    const QList<TBoardImage*> boards = page ? page->findChildren<TBoardImage*>() : QList<TBoardImage*>{};
    for (const TBoardImage* board : boards)
        scale = std::min(scale, flow.width() / std::max(1, board->width()));
    for (TBoardImage* board : boards) {
        flow.picture(board, scale);
        flow.skip(gap);
    }

    for (const SettingsSummary::Group& group : groups) {
        flow.text(group.title, titleFont, Qt::AlignLeft);
        flow.text(SettingsSummary::line(group).mid(group.title.size() + 2), wordsFont, Qt::AlignLeft);
        if (group.panel)
            flow.image(SettingsSummary::panelPicture(group.panel, flow.ratio(group.panel, scale)),
                       flow.printedSize(group.panel, scale));
        flow.skip(gap);
    }
    painter.end();
    return true;
}

} // namespace SummaryPrinter
