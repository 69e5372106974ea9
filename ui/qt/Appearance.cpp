/*
 * Converts the model's twip layouts to Qt logical pixels, fits windows to the screen and keeps
 * them on it, and builds the windows' font and colours. It also carries box text between
 * Windows-1252 bytes with CR LF breaks and Qt strings with plain line feeds. FitScale gives the
 * run's scale, which ToPixels, ToPixelRect and WindowFont then take as an argument.
 */
#include "ui/qt/Appearance.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

#include "data/Figure.h"
#include "ui/qt/Cp1252.h"

namespace ardo::qtui {

double FitScale(QSize available, QSize layout, QMargins frame) {
    // An empty or negative layout gives no ratio to fit by, so the scale stays 1.
    if (layout.width() <= 0 || layout.height() <= 0)
        return 1.0;
    const double room[2] = {static_cast<double>(available.width() - frame.left() - frame.right()),
                            static_cast<double>(available.height() - frame.top() - frame.bottom())};
    // The smaller ratio wins so both sides fit: 1920x1080 available less the 8,32,8,8 frame leaves
    // 1904x1040, and an 800x600 layout gives min(2.38, 1.73) = 1.73 before the clamp.
    const double scale = std::min(room[0] / layout.width(), room[1] / layout.height());
    return std::clamp(scale, kSmallestFit, kMaxScale);
}

QPoint KeepOnScreen(QPoint at, QSize size, QRect available, QMargins frame) {
    const QSize framed = size.grownBy(frame);
    // right and bottom are the last top-left positions at which the framed window still ends
    // inside the area; taking max after min lets the left and top edges win when the window is
    // larger than the area.
    const int right = available.x() + available.width() - framed.width();
    const int bottom = available.y() + available.height() - framed.height();
    return QPoint(std::max(available.x(), std::min(at.x(), right)),
                  std::max(available.y(), std::min(at.y(), bottom)));
}

int ToPixels(int twips, double scale) {
    // At the header's 15 twips a pixel, 1500 twips at scale 2 gives 1500 * 2 / 15 = 200 pixels.
    return static_cast<int>(std::lround(static_cast<double>(twips) * scale / data::kTwipsPerPixel));
}

int ToTwips(int pixels, double scale) {
    return static_cast<int>(
        std::lround(static_cast<double>(pixels) * data::kTwipsPerPixel / scale));
}

QRect ToPixelRect(int left, int top, int width, int height, double scale) {
    return QRect(ToPixels(left, scale), ToPixels(top, scale), std::max(0, ToPixels(width, scale)),
                 std::max(0, ToPixels(height, scale)));
}

QFont WindowFont(double scale, double points) {
    // Pixel sizes, so that the text keeps to the layout whatever the screen's dots per inch;
    // Arial's metric twin is close to the face the layouts were made for where Arial itself
    // is missing.
    constexpr double kPixelsPerPoint = 96.0 / 72.0;
    constexpr int kLayoutPixels = 11;
    const double pixels = points > 0 ? points * kPixelsPerPoint : kLayoutPixels;
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    // At least 1 pixel, so a tiny scale never sets a zero pixel size.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels * scale))));
    return font;
}

QColor ToQColor(const ui::Color& color, QPalette::ColorRole windowRole) {
    switch (color.kind) {
        case ui::Color::Kind::SystemWindow:
            return QApplication::palette().color(QPalette::Active, windowRole);
        case ui::Color::Kind::SystemButtonText:
            return QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
        case ui::Color::Kind::Rgb:
            break;
    }
    // Rgb, and any kind the switch doesn't list, uses the model's own components.
    return QColor(color.r, color.g, color.b);
}

QString ToLines(const std::string& bytes) {
    QString text = DecodeCp1252(bytes);
    // CR LF goes first, so a pair becomes one break, not two; only lone CRs are left for the
    // second step.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    return text;
}

std::string FromLines(const QString& text) {
    QString crlf = text;
    crlf.replace(QChar('\n'), QStringLiteral("\r\n"));
    return EncodeCp1252(crlf);
}

}  // namespace ardo::qtui
