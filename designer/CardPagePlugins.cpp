/*
 * Fills the component registry first, then makes one designer plugin for each class name found
 * there, so a class registered later gets none. Message boxes are rerouted separately, through a
 * provider that turns each request into a call by name on the host's object and the returned index
 * back into a button.
 */
#include "CardPagePlugins.h"

#include "ComponentWidgetPlugin.h"
#include "Registration.h"
#include "base/Seams.h"
#include "page/ComponentRegistry.h"
#include "runtime/FontSubstitutes.h"

#include <QHash>
#include <QPointer>

CardPagePlugins::CardPagePlugins(QObject* parent)
    : QObject(parent)
{
    registerToolkitComponents();
    registerSetupComponents();
    // The page's fonts look on the design surface as they do in the program.
    FontSubstitutes::install();
    // What holds other components on a page.
    static const QStringList containers{QStringLiteral("TBoardImage"), QStringLiteral("TRadioPanel"),
                                        QStringLiteral("TPanel"), QStringLiteral("TMainMenu"),
                                        QStringLiteral("TMenuItem")};
    for (const QString& className : ComponentRegistry::classNames())
        m_widgets.append(new ComponentWidgetPlugin(className, containers.contains(className), this));
}

void CardPagePlugins::answerMessageBoxes(QObject* answerer)
{
    if (!answerer) {
        Seams::setMessageBoxProvider({});
        return;
    }
    // The provider stays installed after this call, so it holds a guarded pointer, which turns
    // null once the answerer is destroyed.
    QPointer<QObject> target(answerer);
    Seams::setMessageBoxProvider([target](const Seams::MessageBoxRequest& request) {
        static const QHash<Seams::MessageButton, QString> names{
            {Seams::MessageButton::Ok, QStringLiteral("Ok")},
            {Seams::MessageButton::Cancel, QStringLiteral("Cancel")},
            {Seams::MessageButton::Retry, QStringLiteral("Retry")},
            {Seams::MessageButton::Yes, QStringLiteral("Yes")},
            {Seams::MessageButton::No, QStringLiteral("No")},
        };
        // Same order as request.buttons, so the index fits both: with Yes and No offered, 1 means
        // No.
        QStringList buttons;
        for (Seams::MessageButton button : request.buttons)
            buttons.append(names.value(button));
        // Stays -1, and so gives None below, when the answerer is gone or has no matching method.
        // The direct connection runs the method before pressed is read.
        int pressed = -1;
        if (target)
            QMetaObject::invokeMethod(target, "answer", Qt::DirectConnection, Q_RETURN_ARG(int, pressed),
                                      Q_ARG(QString, request.caption), Q_ARG(QString, request.text),
                                      Q_ARG(QStringList, buttons));
        return pressed >= 0 && pressed < request.buttons.size() ? request.buttons[pressed] : Seams::MessageButton::None;
    });
}

bool CardPagePlugins::inDesignMode(QObject* object) const
{
    return ComponentRegistry::inDesignMode(object);
}
