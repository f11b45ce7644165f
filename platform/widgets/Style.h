// The style the dialogs are drawn with: the desktop's own, drawn without the
// costs Qt's defaults bring to a window's first showing.
#pragma once

#include "platform/core/PlatformExport.h"

#include <QProxyStyle>

class QPixmap;

// The desktop's style (or the one named with -style), except that a group box's
// frame is drawn unsmoothed where one logical pixel is one pixel of the screen.
//
// Fusion draws that frame by stretching a small picture whose stretched parts
// are plain. Smoothed, the stretch takes Qt's generic blending path, which
// splits any fill taller than about a hundred lines over a pool of threads:
// every first showing of a form with group boxes started two threads and paid
// their wake-ups. Unsmoothed, the same frame is a plain scaled copy; it differs
// by at most one level out of 255 along one column of its right edge. At
// another scale the frame is drawn as the desktop style draws it.
//
// Made, it also reads Fusion's frame picture by its format into the picture
// cache: read by name alone, Qt would first load every image plugin of the
// system (a jpeg library among them) to ask each whether it reads the file.
class PLATFORM_API DialogStyle : public QProxyStyle {
    Q_OBJECT
public:
    DialogStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

// Reads the picture at path in the given format (no image plugin asked to
// guess it) into the cache where QPixmap(path) looks first, so that a later
// QPixmap(path), by Qt or by us, reads nothing. True when QPixmap(path) then
// finds it there; false when the picture cannot be read, or when this Qt's
// cache names its pictures otherwise (the copy read here is taken out then,
// and QPixmap(path) has read the file its own way).
PLATFORM_API bool ReadIntoPictureCache(const QString& path, const char* format);
