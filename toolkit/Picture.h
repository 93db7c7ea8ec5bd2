#pragma once
// The picture container: owns at most one graphic and tells its owner whenever the graphic
// changes.

#include "Graphic.h"

#include <QByteArray>
#include <functional>
#include <memory>

class TPicture {
public:
    TPicture() = default;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    TGraphic* graphic() const { return m_graphic.get(); }
    void setGraphic(std::unique_ptr<TGraphic> graphic);
    // Makes this picture hold a copy of other's graphic, or none.
    void assign(const TPicture& other);
    void clear() { setGraphic(nullptr); }

    int width() const { return m_graphic ? m_graphic->width() : 0; }
    int height() const { return m_graphic ? m_graphic->height() : 0; }

    // Picks the graphic class by the data's leading bytes: JPEG, PNG or BMP. Throws
    // EInvalidGraphic for anything else or for data of those kinds that cannot be read.
    static std::unique_ptr<TGraphic> graphicFromData(const QByteArray& data);

    // Called after every change of the held graphic, also when it is set to what it was.
    std::function<void()> OnChange;

private:
    std::unique_ptr<TGraphic> m_graphic;
};
