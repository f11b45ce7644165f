#include "platform/widgets/Style.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <cstring>

namespace {

// Fusion's group-box frame, among Qt's own resources.
const char kFusionFramePicture[] = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";

// The hexadecimal digits of a number's bytes in memory order, the low digit of
// each byte first: how QPixmap::load writes the numbers of a cache name.
template <typename T> QString hexBytes(T value)
{
    static constexpr char digits[] = "0123456789abcdef";
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    QString text;
    for (unsigned char byte : bytes) {
        text += QLatin1Char(digits[byte & 0xf]);
        text += QLatin1Char(digits[byte >> 4]);
    }
    return text;
}

// True where a painter draws one logical pixel on one pixel of its device.
bool drawsAtOwnScale(const QPainter* painter)
{
    return painter->device() && painter->device()->devicePixelRatio() == 1.0 &&
           painter->deviceTransform().type() <= QTransform::TxTranslate;
}

} // namespace

bool ReadIntoPictureCache(const QString& path, const char* format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    const QPixmap picture = QPixmap::fromImageReader(&reader);
    if (picture.isNull())
        return false;
    // The name QPixmap::load files a picture under: its path, modification time
    // (whole seconds), size, and pixel type (0, a pixmap rather than a bitmap).
    const QFileInfo info(path);
    const QString name = QLatin1String("qt_pixmap") + info.absoluteFilePath() +
                         hexBytes(uint(info.lastModified().toSecsSinceEpoch())) + hexBytes(quint64(info.size())) +
                         hexBytes(uint(0));
    if (!QPixmapCache::insert(name, picture))
        return false;
    if (QPixmap(path).cacheKey() == picture.cacheKey())
        return true;
    QPixmapCache::remove(name);
    return false;
}

DialogStyle::DialogStyle()
{
    if (baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
        ReadIntoPictureCache(QLatin1String(kFusionFramePicture), "png");
}

void DialogStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    const bool unsmoothed = element == PE_FrameGroupBox && painter &&
                            painter->testRenderHint(QPainter::SmoothPixmapTransform) && drawsAtOwnScale(painter);
    if (!unsmoothed) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
}
