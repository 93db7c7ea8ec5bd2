#pragma once
// Carries the page values that Designer keeps as text ("ref_RadioPanel", "resource_Picture",
// "color_Color") into the component on the design surface, so the surface shows and behaves
// as the page will. References wait until the form is complete, as a page's do, and are
// resolved then with the component marked as loading.

#include <QObject>
#include <QStringList>

class DesignBinder : public QObject {
    Q_OBJECT

public:
    // Watches widget; target is the component the values go to (the widget itself, or the
    // component a placeholder holds).
    DesignBinder(QWidget* widget, QObject* target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(const QByteArray& name);
    void applyReference(const QString& property, const QString& target);
    void applyResource(const QString& property, const QString& path);
    void applyColor(const QString& property, const QString& text);
    // After a RadioPanel write: every circle's text shows the link it really has.
    void showLinks();
    // The labels size themselves to their captions in the page's font, as in the program.
    void applyPageFont();

    QWidget* m_widget;
    QObject* m_target;
    bool m_complete = false;
    bool m_showing = false;
};
