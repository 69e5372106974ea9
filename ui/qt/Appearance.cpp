#include "ui/qt/Appearance.h"

#include <QApplication>
#include <cmath>

#include "data/Figure.h"
#include "ui/qt/Cp1252.h"

namespace ardo::qtui {

int ToPixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / data::kTwipsPerPixel));
}

QRect ToPixelRect(int left, int top, int width, int height) {
    return QRect(ToPixels(left), ToPixels(top), std::max(0, ToPixels(width)),
                 std::max(0, ToPixels(height)));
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
    return QColor(color.r, color.g, color.b);
}

QString ToLines(const std::string& bytes) {
    QString text = DecodeCp1252(bytes);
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
