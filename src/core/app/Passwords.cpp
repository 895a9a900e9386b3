/*
 * Hashes and checks passwords with libsodium's Argon2id text format. Each call first makes sure
 * the library has started, then works on a UTF-8 copy of the password that is wiped when the call
 * returns. The hash string carries its own parameters, so VerifyPassword needs nothing but that
 * text.
 */
#include "app/Passwords.h"

#include <sodium.h>

#include <QByteArray>
#include <stdexcept>

namespace vantora {
namespace {
void EnsureSodium() {
    // The static runs sodium_init once per process; a failed start is remembered, and every later
    // call throws again.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("the password library cannot start");
}

// Wipes the UTF-8 copy of a password as soon as the check is done.
struct SecretBytes {
    explicit SecretBytes(const QString& text) : bytes(text.toUtf8()) {}
    ~SecretBytes() { sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size())); }
    QByteArray bytes;
};
}  // namespace

QString HashPassword(const QString& password) {
    EnsureSodium();
    SecretBytes secret(password);
    char out[crypto_pwhash_STRBYTES];
    // The interactive limits keep each login check short; a nonzero result means the memory could
    // not be had.
    if (crypto_pwhash_str_alg(out, secret.bytes.constData(), static_cast<unsigned long long>(secret.bytes.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("out of memory while hashing a password");
    }
    return QString::fromLatin1(out);
}

bool VerifyPassword(const QString& hash, const QString& password) {
    // An empty stored hash never matches, and this is decided before the library is touched.
    if (hash.isEmpty()) return false;
    EnsureSodium();
    SecretBytes secret(password);
    const QByteArray stored = hash.toLatin1();
    return crypto_pwhash_str_verify(stored.constData(), secret.bytes.constData(),
                                    static_cast<unsigned long long>(secret.bytes.size())) == 0;
}

}  // namespace vantora
