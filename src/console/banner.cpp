/*
 * Paints the about box's banner into an image of the requested size in back-to-front layers: the
 * sky gradient, the sun glow, the farthest wave, the boat, two nearer waves, the kestrel, a
 * shadowed title and a subtitle with the version. Positions and wave bases are fractions of the
 * width and height, while amplitudes, the bird's shape and the font sizes are fixed pixels. Each
 * later fill covers what lies under it, so reordering the calls changes the picture.
 */
#include "console/banner.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "store/product.h"

namespace kestrune {
namespace {

// Builds a closed shape that starts at the bottom-left corner, rises to a sine curve sampled every
// 2 pixels, and returns down the right edge. Here base is the curve's middle, length its
// wavelength and phase a sideways shift. With phase 0 and length 90, the sample at x = 90 lies
// exactly on base.
QPainterPath Wave(qreal width, qreal height, qreal base, qreal amplitude, qreal length, qreal phase) {
    QPainterPath path;
    path.moveTo(0, height);
    for (qreal x = 0; x <= width; x += 2)
        path.lineTo(x, base + amplitude * std::sin((x + phase) * 2 * M_PI / length));
    path.lineTo(width, height);
    path.closeSubpath();
    return path;
}

// A hovering kestrel seen from below: spread, pointed wings and a fanned tail.
QPainterPath Kestrel() {
    QPainterPath bird;
    bird.moveTo(0, 0);
    bird.cubicTo(-10, -6, -26, -10, -44, -4);   // left wing, leading edge
    bird.cubicTo(-30, -2, -18, 2, -6, 6);       // left wing, trailing edge
    bird.lineTo(-5, 20);                        // tail, left
    bird.lineTo(0, 22);
    bird.lineTo(5, 20);                         // tail, right
    bird.lineTo(6, 6);
    bird.cubicTo(18, 2, 30, -2, 44, -4);        // right wing, trailing edge
    bird.cubicTo(26, -10, 10, -6, 0, 0);        // right wing, leading edge
    bird.closeSubpath();
    bird.addEllipse(QPointF(0, -2), 3.2, 3.2);  // head
    return bird;
}

void DrawBoat(QPainter& p, QPointF at) {
    QPainterPath hull;
    hull.moveTo(at + QPointF(-18, 0));
    hull.lineTo(at + QPointF(18, 0));
    hull.lineTo(at + QPointF(12, 7));
    hull.lineTo(at + QPointF(-12, 7));
    hull.closeSubpath();
    p.fillPath(hull, QColor(0x5a, 0x3a, 0x22));
    p.setPen(QPen(QColor(0xd8, 0xd8, 0xd0), 1.5));
    p.drawLine(at + QPointF(0, 0), at + QPointF(0, -26));
    QPainterPath sail;
    sail.moveTo(at + QPointF(1.5, -25));
    sail.lineTo(at + QPointF(15, -3));
    sail.lineTo(at + QPointF(1.5, -3));
    sail.closeSubpath();
    p.fillPath(sail, QColor(0xf2, 0xee, 0xe2));
}

}  // namespace

QImage DrawBanner(QSize size) {
    // The image starts uninitialised, and the sky fill below covers every pixel, so that fill must
    // stay first.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const qreal w = size.width();
    const qreal h = size.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, QColor(0x0a, 0x16, 0x33));
    sky.setColorAt(0.55, QColor(0x2b, 0x3f, 0x6e));
    sky.setColorAt(0.8, QColor(0xc8, 0x6b, 0x3c));
    p.fillRect(QRectF(0, 0, w, h), sky);

    // A low sun behind the horizon.
    QRadialGradient sun(QPointF(w * 0.78, h * 0.78), h * 0.45);
    sun.setColorAt(0.0, QColor(255, 214, 140, 230));
    sun.setColorAt(1.0, QColor(255, 160, 80, 0));
    p.fillRect(QRectF(0, 0, w, h), sun);

    p.fillPath(Wave(w, h, h * 0.80, 2.5, 90, 0), QColor(0x1b, 0x4e, 0x6b));
    // The boat sits on the farthest wave's base and is drawn before the two nearer waves, so their
    // crests can cover the bottom of its hull.
    DrawBoat(p, QPointF(w * 0.80, h * 0.80));
    p.fillPath(Wave(w, h, h * 0.86, 3.0, 70, 25), QColor(0x12, 0x3a, 0x52));
    p.fillPath(Wave(w, h, h * 0.93, 2.0, 55, 10), QColor(0x0b, 0x26, 0x38));

    p.save();
    p.translate(w * 0.12, h * 0.40);
    // At a scale of 1.15, the 88-pixel wingspan becomes about 101 pixels, centred at 12% of the
    // width and 40% of the height.
    p.scale(1.15, 1.15);
    p.fillPath(Kestrel(), QColor(0xe6, 0x9a, 0x45));
    p.restore();

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(38);
    title.setBold(true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    p.setFont(title);
    p.setPen(QColor(0, 0, 0, 120));
    const QRectF titleBox(w * 0.25 + 2, h * 0.10 + 2, w * 0.72, h * 0.42);
    p.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KESTRUNE"));
    p.setPen(QColor(0xf4, 0xf1, 0xe8));
    p.drawText(titleBox.translated(-2, -2), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KESTRUNE"));

    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(13);
    subtitle.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(subtitle);
    p.setPen(QColor(0xf0, 0xc8, 0x90));
    p.drawText(QRectF(w * 0.25, h * 0.50, w * 0.72, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("IRC SERVICES  " KESTRUNE_VERSION));
    return image;
}

}  // namespace kestrune
