// The dialogs' style: group-box frames as the desktop style draws them, and
// pictures read into the cache by their format.
#include "platform/widgets/Style.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// A BMP file of one colour: pictures of one size give files of one length.
QByteArray bmpBytes(QColor colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A group box's frame drawn by a style on a painter that smooths pictures, at
// the given device pixel ratio.
QImage frameDrawnBy(QStyle* style, qreal ratio)
{
    QGroupBox box(QStringLiteral("Matériel"));
    box.setStyle(style);
    box.resize(357, 210);
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    QImage image(box.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(239, 239, 239));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    style->drawPrimitive(QStyle::PE_FrameGroupBox, &option, &painter, &box);
    EXPECT_TRUE(painter.testRenderHint(QPainter::SmoothPixmapTransform)) << "the painter's hint is given back";
    return image;
}

// The largest difference of one colour channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

} // namespace

TEST(ReadIntoPictureCache, APictureIsThenTakenFromTheCacheUntilItsFileChanges)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("frame.bmp"));
    ASSERT_TRUE(writeFile(path, bmpBytes(Qt::red)));
    ASSERT_TRUE(ReadIntoPictureCache(path, "bmp"));

    // Other bytes of the same length, with the file's time put back: only the
    // cache can still give the red picture.
    const QByteArray green = bmpBytes(Qt::green);
    ASSERT_EQ(green.size(), bmpBytes(Qt::red).size());
    const QDateTime modified = QFileInfo(path).lastModified();
    ASSERT_TRUE(writeFile(path, green));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(QPixmap(path).toImage().pixelColor(0, 0), QColor(Qt::red));

    // A file changed at another time is read again.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(modified.addSecs(10), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(QPixmap(path).toImage().pixelColor(0, 0), QColor(Qt::green));
}

TEST(ReadIntoPictureCache, APictureThatCannotBeReadInItsFormatIsNotCached)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("frame.bmp"));
    EXPECT_FALSE(ReadIntoPictureCache(path, "bmp")) << "no such file";
    ASSERT_TRUE(writeFile(path, bmpBytes(Qt::red)));
    EXPECT_FALSE(ReadIntoPictureCache(path, "png")) << "a BMP file read as a PNG";
    ASSERT_TRUE(writeFile(path, QByteArray("not a picture")));
    EXPECT_FALSE(ReadIntoPictureCache(path, "bmp"));
}

TEST(ReadIntoPictureCache, FusionsGroupBoxFrameIsFoundInTheCache)
{
    // The picture Fusion draws every group box's frame from, on this Qt.
    EXPECT_TRUE(
        ReadIntoPictureCache(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"), "png"));
}

TEST(DialogStyle, AGroupBoxFrameLooksAsTheDesktopStyleDrawsIt)
{
    QPixmapCache::clear();
    auto* dialogStyle = new DialogStyle; // its base style is the desktop's: Fusion here
    std::unique_ptr<QStyle> owner(dialogStyle);
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(fusion);
    ASSERT_EQ(dialogStyle->baseStyle()->name().toLower(), QStringLiteral("fusion"));

    // Unsmoothed at a ratio of 1: a level at most, and a frame there at all.
    const QImage drawn = frameDrawnBy(dialogStyle, 1.0);
    const QImage desktops = frameDrawnBy(fusion.get(), 1.0);
    EXPECT_LE(largestDifference(drawn, desktops), 1);
    QImage blank(drawn.size(), drawn.format());
    blank.fill(QColor(239, 239, 239));
    EXPECT_GT(largestDifference(drawn, blank), 20);

    // At a ratio of 2 the desktop style draws it as it does.
    EXPECT_EQ(frameDrawnBy(dialogStyle, 2.0), frameDrawnBy(fusion.get(), 2.0));
}
