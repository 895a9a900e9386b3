#pragma once

#include <QString>

namespace vantora {

// Passwords are kept only as Argon2id hashes; nothing can turn a hash back into the password.
QString HashPassword(const QString& password);
bool VerifyPassword(const QString& hash, const QString& password);

}  // namespace vantora
