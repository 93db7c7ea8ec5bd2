#pragma once
// Components and helpers that the page loader's suites load pages with: probes that record
// every write, reference and call in one journal, and a plain form's page around a body.

#include "base/Exceptions.h"
#include "page/ComponentRegistry.h"
#include "widgets/Anchors.h"
#include "widgets/Control.h"
#include "widgets/Panel.h"

#include <QFont>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class TForm;

namespace PageProbes {

// What the probes saw, in order.
extern QStringList journal;

// "Name.What", marked while both the component and its form carry the loading flag.
void note(const QObject* object, const QString& what);
QString nameOf(const QObject* object);

// The file name that messages of loadPage() give.
extern const QString pageFile;

// A page for a plain TForm named "Form"; the body starts on line 2.
QString page(const QString& body);

// The error message, empty when the page loaded.
QString loadPage(const QString& xml, TForm* form, QObject* handlers);

// QList's own == hands memcmp a null pointer for empty lists, which UBSan rejects.
bool sameObjects(const QObjectList& a, const QObjectList& b);

// The toolkit's components, the probes and TForm itself.
void registerComponents();

} // namespace PageProbes

// A control that records its writes and references and takes every kind of value.
class TProbe : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Number READ Number WRITE setNumber)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(TProbe* Peer READ Peer WRITE setPeer)
    Q_PROPERTY(QObject* Any READ Any WRITE setAny)
    Q_PROPERTY(quint32 Color MEMBER m_color)
    Q_PROPERTY(bool Flag MEMBER m_flag)
    Q_PROPERTY(QStringList Lines MEMBER m_lines)
    Q_PROPERTY(tk::TBevelCut Bevel MEMBER m_bevel)
    Q_PROPERTY(TAlign Align MEMBER m_align)
    Q_PROPERTY(tk::TAnchors Sides MEMBER m_sides)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(QByteArray Data MEMBER m_data)
    Q_PROPERTY(QString Hint MEMBER m_hint)
    Q_PROPERTY(int Explode READ Number WRITE explode)
    Q_PROPERTY(int Fixed READ Number)
    Q_PROPERTY(TNotifyEvent OnPoke MEMBER OnPoke)
    Q_PROPERTY(TKeyPressEvent OnKey MEMBER OnKey)

public:
    explicit TProbe(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        ++alive;
        PageProbes::journal.append(QStringLiteral("new TProbe in ") + PageProbes::nameOf(parent));
    }
    ~TProbe() override { --alive; }

    int Number() const { return m_number; }
    void setNumber(int number)
    {
        m_number = number;
        PageProbes::note(this, QStringLiteral("Number=%1").arg(number));
    }
    QString Text() const { return m_text; }
    void setText(const QString& text)
    {
        m_text = text;
        PageProbes::note(this, QStringLiteral("Text=") + text);
    }
    TProbe* Peer() const { return m_peer; }
    void setPeer(TProbe* peer)
    {
        m_peer = peer;
        PageProbes::note(this, QStringLiteral("Peer=") + PageProbes::nameOf(peer));
    }
    QObject* Any() const { return m_any; }
    void setAny(QObject* any)
    {
        m_any = any;
        PageProbes::note(this, QStringLiteral("Any=") + PageProbes::nameOf(any));
    }
    void explode(int value)
    {
        if (value < 0)
            throw EInvalidGraphic(QStringLiteral("Invalid picture data"));
    }

    Q_INVOKABLE void Loaded()
    {
        PageProbes::note(this, QStringLiteral("Loaded"));
        if (m_number == 666)
            throw Exception(QStringLiteral("not ready"));
    }

    TNotifyEvent OnPoke;
    TKeyPressEvent OnKey;
    static inline int alive = 0;

private:
    int m_number = 0;
    QString m_text = QStringLiteral("initial");
    QPointer<TProbe> m_peer;
    QPointer<QObject> m_any;
    quint32 m_color = 0;
    bool m_flag = false;
    QStringList m_lines{QStringLiteral("initial")};
    TBevelCut m_bevel = bvNone;
    TAlign m_align = alNone;
    TAnchors m_sides = akLeft | akTop;
    QByteArray m_data;
    QString m_hint;
};

// A component without a window, like a menu or the setup supporter.
class TProbeObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Number READ Number WRITE setNumber)
    Q_PROPERTY(QObject* Any READ Any WRITE setAny)

public:
    explicit TProbeObject(QObject* owner = nullptr)
        : QObject(owner)
    {
        PageProbes::journal.append(QStringLiteral("new TProbeObject in ") + PageProbes::nameOf(owner));
    }

    int Number() const { return m_number; }
    void setNumber(int number)
    {
        m_number = number;
        PageProbes::note(this, QStringLiteral("Number=%1").arg(number));
    }
    QObject* Any() const { return m_any; }
    void setAny(QObject* any)
    {
        m_any = any;
        PageProbes::note(this, QStringLiteral("Any=") + PageProbes::nameOf(any));
    }
    Q_INVOKABLE void Loaded() { PageProbes::note(this, QStringLiteral("Loaded")); }

private:
    int m_number = 0;
    QPointer<QObject> m_any;
};

// The form's handlers, bound by name.
class Handlers : public QObject {
    Q_OBJECT

public:
    QList<QObject*> pokedBy;
    static inline int pokes = 0;

    Q_INVOKABLE void Poked(QObject* sender)
    {
        ++pokes;
        pokedBy.append(sender);
    }
    Q_INVOKABLE void Upper(QObject*, QChar& key) { key = key.toUpper(); }
    Q_INVOKABLE void NoDigits(QObject*, QChar& key)
    {
        if (key.isDigit())
            key = QChar(0);
    }
    Q_INVOKABLE void KeyByValue(QObject*, QChar) {}
    Q_INVOKABLE int Counted(QObject*) { return 0; }
};
