#pragma once
// The background colour of the main grids, shared by every grid; a loaded skin sets it.

#include "core/SkinColor.h"

#include <QObject>

class GridBackgroundStyle : public QObject {
    Q_OBJECT
public:
    SkinColor color() const { return color_; }
    void setColor(SkinColor color)
    {
        color_ = color;
        emit changed();
    }

signals:
    void changed();

private:
    // White, as the grids look before a skin is loaded.
    SkinColor color_ = skinRgb(255, 255, 255);
};
