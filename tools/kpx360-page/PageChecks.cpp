/*
 * Looks through a loaded page for widgets that reach outside their parent, text too large for its
 * room, and panel links that conflict or would leave a popup empty. check() hands the form and its
 * source to a Checker, whose run() goes through the components, then the links between circles,
 * and collects the faults in one list. Sizes come from the page source where it has them and from
 * the live widgets otherwise.
 */
#include "PageChecks.h"

#include "board/BoardHighlight.h"
#include "board/BoardImage.h"
#include "board/RadioPanel.h"
#include "page/PageSource.h"
#include "widgets/Form.h"
#include "widgets/StdCtrls.h"

#include <QFontMetrics>
#include <QHash>
#include <QMetaEnum>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <algorithm>

namespace PageChecks {

namespace {

// The line is kept beside the finished text so that sorting need not read it back out of the
// message.
struct Fault {
    int line;
    QString text;
};

// Compares the meta-objects themselves, so an object of a derived class fails here where
// qobject_cast would accept it. Null gives false.
template <class T>
bool isExactly(const QObject* object)
{
    return object && object->metaObject() == &T::staticMetaObject;
}

// The text as it shows on screen. Doubled ampersands are parked as a control character while the
// single ones go, then come back as one: "Save && &Exit" becomes "Save & Exit".
QString withoutAccelerator(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

QString typeName(THighlightType type)
{
    return QLatin1String(QMetaEnum::fromType<THighlightType>().valueToKey(int(type)));
}

// Keeps the form pointer and a reference to the source, so both must outlive it. run() adds to
// m_faults without clearing it first, so a second run on the same object would repeat the first
// one's faults.
class Checker {
public:
    Checker(const TForm* form, const PageLoader::PageSource& source)
        : m_form(form), m_source(source) {}

    QStringList run()
    {
        // The form itself and components that are not widgets are passed over, having no place
        // inside a parent to check.
        for (QObject* component : m_source.components()) {
            if (auto* widget = qobject_cast<QWidget*>(component); widget && component != m_form) {
                checkInsideParent(widget);
                checkTextFits(widget);
            }
        }
        checkPanelLinks();
        checkGroupPanels();
        // The checks find faults in their own order. A stable sort puts them in page order and
        // leaves faults of the same line as they were found.
        std::stable_sort(m_faults.begin(), m_faults.end(), [](const Fault& a, const Fault& b) { return a.line < b.line; });
        QStringList lines;
        for (const Fault& fault : std::as_const(m_faults))
            lines.append(fault.text);
        return lines;
    }

private:
    void add(int line, const QString& item, const QString& what)
    {
        // CheckCommand reads the line number back from between the file name and the next colon,
        // so this prefix has to keep its shape. item and what go in with one call, so a percent
        // sign and digit inside either is not taken for a placeholder.
        m_faults.append({line, QStringLiteral("%1:%2: %3: %4").arg(m_source.file).arg(line).arg(item, what)});
    }
    void add(const QObject* component, const QString& property, const QString& what)
    {
        // Points at the property's own line if the page has one, else at the component's. A label
        // whose Caption has no line is reported at the label's line but still named with
        // ".Caption".
        int line = property.isEmpty() ? 0 : m_source.line(component, property);
        if (line == 0)
            line = m_source.line(component);
        add(line, property.isEmpty() ? component->objectName() : component->objectName() + QLatin1Char('.') + property,
            what);
    }

    // The rectangle the page designed, in the parent's coordinates.
    QRect designed(const QWidget* widget) const
    {
        // A null rectangle counts as no designed bounds.
        const QRect bounds = m_source.bounds(widget);
        return bounds.isNull() ? widget->geometry() : bounds;
    }

    void checkInsideParent(const QWidget* widget)
    {
        const QWidget* parent = widget->parentWidget();
        if (!parent)
            return;
        // A parent with a line in the page is measured as designed, since its live size may
        // differ; one without, by its live size.
        const QSize room = m_source.line(parent) ? designed(parent).size() : parent->size();
        const QRect bounds = designed(widget);
        // Touching the edge is allowed: in a room 100 wide, a widget 40 wide fits at x 60 but not
        // at 61. A widget with empty bounds is let through.
        if (QRect(QPoint(0, 0), room).contains(bounds) || bounds.isEmpty())
            return;
        // A widget lying directly on the client area is reported under the form's name.
        const QString parentName = parent == m_form->client() ? m_form->objectName() : parent->objectName();
        add(widget, QString(), QStringLiteral("%1 x %2 at (%3, %4) reaches outside %5, which is %6 x %7").arg(bounds.width()).arg(bounds.height()).arg(bounds.x()).arg(bounds.y()).arg(parentName).arg(room.width()).arg(room.height()));
    }

    void tooWide(const QWidget* widget, const QString& property, const QString& text, int width, int room)
    {
        // pixelSize() is -1 for a font set in points, so the message then gives the point size.
        add(widget, property, QStringLiteral("\"%1\" is %2 pixels wide in %3 %4, %5 fit").arg(text).arg(width).arg(widget->font().family()).arg(widget->font().pixelSize() > 0 ? QStringLiteral("%1 px").arg(widget->font().pixelSize()) : QStringLiteral("%1 pt").arg(widget->font().pointSize())).arg(room));
    }

    void checkTextFits(const QWidget* widget)
    {
        // Text is measured in the widget's own font, so the result depends on the fonts present
        // where the check runs.
        const QFontMetrics metrics(widget->font());
        if (auto* label = qobject_cast<const TLabel*>(widget)) {
            const QString text = withoutAccelerator(label->Caption());
            // Height is looked at once the width fits, so a label yields one fault at most.
            const QSize room = designed(label).size();
            const int width = metrics.horizontalAdvance(text);
            if (!text.isEmpty() && width > room.width())
                tooWide(label, QStringLiteral("Caption"), text, width, room.width());
            else if (!text.isEmpty() && metrics.height() > room.height())
                add(label, QStringLiteral("Caption"), QStringLiteral("\"%1\" is %2 pixels high, %3 fit").arg(text).arg(metrics.height()).arg(room.height()));
        } else if (auto* button = qobject_cast<const TButton*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(button);
            // initFrom() takes the widget's present rectangle; the designed size replaces it
            // before the style is asked how much room the contents get.
            option.rect = QRect(QPoint(0, 0), designed(button).size());
            option.text = button->text();
            const int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
            const QString text = withoutAccelerator(button->text());
            if (metrics.horizontalAdvance(text) > room)
                tooWide(button, QStringLiteral("Caption"), text, metrics.horizontalAdvance(text), room);
        } else if (auto* edit = qobject_cast<const TEdit*>(widget)) {
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.rect = QRect(QPoint(0, 0), designed(edit).size());
            // initFrom() leaves the frame width unset, and the style takes it off the rectangle to
            // find the contents.
            option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
            // The field keeps a pixel free on either side of its text.
            const int room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() - 2;
            if (metrics.horizontalAdvance(edit->text()) > room)
                tooWide(edit, QStringLiteral("Text"), edit->text(), metrics.horizontalAdvance(edit->text()), room);
        } else if (auto* box = qobject_cast<const TComboBox*>(widget)) {
            QStyleOptionComboBox option;
            option.initFrom(box);
            option.rect = QRect(QPoint(0, 0), designed(box).size());
            // The style is asked for the edit field of an editable, framed box, whatever the box
            // itself is set to.
            option.editable = true;
            option.frame = true;
            const int room =
                box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width() - 2;
            for (const QString& item : box->Items()) {
                if (metrics.horizontalAdvance(item) > room) {
                    tooWide(box, QStringLiteral("Items"), item, metrics.horizontalAdvance(item), room);
                    // One item that is too wide is enough; the rest of the list is not reported.
                    break;
                }
            }
        }
    }

    // The circles of the page, in page order.
    QList<const TBoardHighlight*> circles() const
    {
        QList<const TBoardHighlight*> found;
        for (QObject* component : m_source.components()) {
            // The exact class is asked for, so circles of a derived class stay out of both panel
            // checks.
            if (isExactly<TBoardHighlight>(component))
                found.append(static_cast<const TBoardHighlight*>(component));
        }
        return found;
    }

    // The panel the page links a circle to, by name, whether or not the circle took it.
    QString panelOf(const TBoardHighlight* circle) const
    {
        return m_source.reference(circle, QStringLiteral("RadioPanel"));
    }

    // A panel moves into one popup: every circle that links it must be of one group.
    void checkPanelLinks()
    {
        // Maps a panel's name to the first circle that links it. Later circles are compared with
        // that one and not with each other: if A, B and C link one panel and just C has another
        // title, C alone is reported, against A.
        QHash<QString, const TBoardHighlight*> firstLink;
        for (const TBoardHighlight* circle : circles()) {
            const QString panel = panelOf(circle);
            if (panel.isEmpty())
                continue;
            const TBoardHighlight* first = firstLink.value(panel);
            if (!first) {
                firstLink.insert(panel, circle);
                continue;
            }
            // The first difference found, in the order board, title, type, is the one named; a
            // circle gets one fault here even if several differ.
            QString differs;
            if (first->parentWidget() != circle->parentWidget())
                differs = QStringLiteral("which lies on %1").arg(first->parentWidget()->objectName());
            else if (first->Title() != circle->Title())
                differs = QStringLiteral("whose title is \"%1\", not \"%2\"").arg(first->Title(), circle->Title());
            else if (first->HighlightType() != circle->HighlightType())
                differs = QStringLiteral("whose type is %1, not %2")
                              .arg(typeName(first->HighlightType()), typeName(circle->HighlightType()));
            if (!differs.isEmpty())
                add(circle, QStringLiteral("RadioPanel"),
                    QStringLiteral("%1 has already been assigned to %2, %3").arg(panel, first->objectName(), differs));
        }
    }

    // Whichever circle of a group is entered first builds the group's popup with its own panel.
    void checkGroupPanels()
    {
        // In the order of their first circles; a circle on a board of another class is a
        // group of its own.
        QList<QList<const TBoardHighlight*>> groups;
        // Board, title and type together make a group. The value is an index into groups, which
        // stays valid while the list grows, as a pointer to an element might not.
        QHash<std::pair<const QWidget*, std::pair<QString, int>>, qsizetype> groupOf;
        for (const TBoardHighlight* circle : circles()) {
            if (!isExactly<TBoardImage>(circle->parentWidget())) {
                groups.append({circle});
                continue;
            }
            const std::pair<const QWidget*, std::pair<QString, int>> key{circle->parentWidget(),
                                                                         {circle->Title(), int(circle->HighlightType())}};
            const auto known = groupOf.constFind(key);
            if (known == groupOf.constEnd()) {
                // The size is read before the append, so it is the index the new group is about to
                // take; the two lines must stay in this order.
                groupOf.insert(key, groups.size());
                groups.append({circle});
            } else {
                groups[*known].append(circle);
            }
        }
        for (const auto& group : std::as_const(groups)) {
            // One circle that creates a popup makes the whole group count; a group without any
            // needs no panel.
            const bool popup = std::any_of(group.begin(), group.end(), [](auto* c) { return c->CreatePopup(); });
            if (!popup)
                continue;
            // Ends up as the first panel linked in the group, which the message below names as the
            // group's.
            QString panel;
            for (const TBoardHighlight* circle : group) {
                if (panel.isEmpty())
                    panel = panelOf(circle);
            }
            if (panel.isEmpty()) {
                add(group.first(), QString(),
                    QStringLiteral("the group \"%1\" has no RadioPanel: its popup would be empty").arg(group.first()->Title()));
                // With no panel at all, one fault at the group's first circle stands for the
                // group, instead of one for each circle.
                continue;
            }
            // If B alone of A, B and C links a panel, A and C are each reported.
            for (const TBoardHighlight* circle : group) {
                if (panelOf(circle).isEmpty())
                    add(circle, QString(), QStringLiteral("no RadioPanel, while its group \"%1\" links %2: entered first, "
                                                          "it opens an empty popup")
                                               .arg(circle->Title(), panel));
            }
        }
    }

    const TForm* m_form;
    const PageLoader::PageSource& m_source;
    QList<Fault> m_faults;
};

} // namespace

QStringList check(const TForm* form, const PageLoader::PageSource& source)
{
    // A fresh Checker for each call keeps the faults of one page out of the next.
    return Checker(form, source).run();
}

} // namespace PageChecks
