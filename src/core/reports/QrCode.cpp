/*
 * Encodes text as a QR code with libqrencode and draws it into a monochrome picture file, by
 * default at the path QrCodeFile builds under the data folder.
 */
#include "reports/QrCode.h"

#include <qrencode.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <memory>

namespace vantora {

QString QrCodeFile(const QString& dataDir) {
    return QDir(dataDir).filePath(QStringLiteral("Database/QRCode.bmp"));
}

bool WriteQrCode(const QString& path, const QString& text, int margin, int modulePixels) {
    // The old picture is removed first, so any later failure leaves no file at the path.
    QFile::remove(path);
    const QByteArray bytes = text.toUtf8();
    // Version 0 lets the library pick the smallest symbol that fits. The unique_ptr frees the code
    // on every return.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_H), &QRcode_free);
    if (!code || margin < 0 || modulePixels < 1) return false;
    // Example: a 21-module symbol with margin 1 and 4 pixels per module makes 23 modules, a 92 by
    // 92 pixel image.
    const int modules = code->width + 2 * margin;
    QImage image(modules * modulePixels, modules * modulePixels, QImage::Format_Mono);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    // Index 0 is white, so filling with 0 makes the quiet zone and every light module white before
    // dark ones are set.
    image.fill(0);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            if (!(code->data[y * code->width + x] & 1))
                continue;  // the low bit marks a dark module
            for (int dy = 0; dy < modulePixels; ++dy) {
                for (int dx = 0; dx < modulePixels; ++dx)
                    image.setPixel((x + margin) * modulePixels + dx,
                                   (y + margin) * modulePixels + dy, 1);
            }
        }
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    return image.save(path);
}

}  // namespace vantora
