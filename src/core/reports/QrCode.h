#pragma once

#include <QString>

namespace vantora {

// Where a receipt or an agreement finds its QR code: <dataDir>/Database/QRCode.bmp, rewritten
// before each print.
QString QrCodeFile(const QString& dataDir);

// Writes the text (as UTF-8) as a QR code picture with the highest error correction (level H):
// a quiet zone of margin modules around it, each module modulePixels pixels square, black on
// white. The format follows the file's extension (BMP for QRCode.bmp); the folder is made when
// missing. False when the text does not fit a QR code or the file cannot be written, in which
// case no earlier picture is left at the path.
bool WriteQrCode(const QString& path, const QString& text, int margin = 1, int modulePixels = 4);

}  // namespace vantora
