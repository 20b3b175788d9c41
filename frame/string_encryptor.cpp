/*
 * Turns text into Base64 of its AES ciphertext and back. Encrypt() and Decrypt() each derive the
 * key and IV again with GenerateKeyFromPassword(), then call run_cipher() with the direction as a
 * flag. The password and salt are the only state, so an instance built with the same two strings
 * can read what another wrote.
 */
#include "frame/string_encryptor.hpp"

#include <openssl/evp.h>

#include <memory>

#include "engine/storage/storage.hpp"

namespace frame {

namespace {
// The cipher reads 32 key bytes and 16 IV bytes through bare pointers with no length check, so
// these two sizes must stay in step with AES-256-CBC.
constexpr int kKeyBits = 256;
constexpr int kBlockBits = 128;
// Changing the count changes the key and IV, and text encrypted before can no longer be read.
constexpr int kRounds = 1000;

// Lets the unique_ptr free the context on every early return.
struct CipherFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// One pass of AES-256-CBC; nothing on any failure (a wrong key shows as bad padding).
std::optional<eng::Bytes> run_cipher(bool encrypt, const eng::Bytes& key, const eng::Bytes& iv, const eng::Bytes& in) {
    std::unique_ptr<EVP_CIPHER_CTX, CipherFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding can add up to a whole block: 16 bytes of text become 32, so the buffer needs the
    // extra room.
    eng::Bytes out(in.size() + EVP_MAX_BLOCK_LENGTH);
    int n = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size())) != 1) return std::nullopt;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1) return std::nullopt;
    // For 20 bytes of text the update writes 16 and the final call 16 more, 32 in all. When
    // decrypting, this cut also drops the padding.
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}
}  // namespace

StringEncryptor::StringEncryptor(std::string password, std::string salt)
    : m_password(std::move(password)), m_salt(std::move(salt)) {}

StringEncryptor StringEncryptor::from_settings(const eng::Config& config) {
    return StringEncryptor(config.get("save.encrypt_password"), config.get("save.encrypt_salt"));
}

void StringEncryptor::GenerateKeyFromPassword(int keySize, eng::Bytes& key, int blockSize, eng::Bytes& iv) const {
    const std::size_t key_len = static_cast<std::size_t>(keySize / 8);
    const std::size_t iv_len = static_cast<std::size_t>(blockSize / 8);
    // With 256 and 128 bits the stream is 48 bytes: 0 to 31 for the key, 32 to 47 for the IV.
    eng::Bytes stream(key_len + iv_len);
    PKCS5_PBKDF2_HMAC_SHA1(m_password.data(), static_cast<int>(m_password.size()),
                           reinterpret_cast<const unsigned char*>(m_salt.data()), static_cast<int>(m_salt.size()),
                           kRounds, static_cast<int>(stream.size()), stream.data());
    key.assign(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(key_len));
    iv.assign(stream.begin() + static_cast<std::ptrdiff_t>(key_len), stream.end());
}

std::string StringEncryptor::Encrypt(std::string_view text) const {
    eng::Bytes key, iv;
    GenerateKeyFromPassword(kKeyBits, key, kBlockBits, iv);
    auto out = run_cipher(true, key, iv, eng::to_bytes(text));
    // Even an empty text encrypts to one padded block, so an empty result means failure.
    return out ? eng::base64_encode(*out) : std::string();
}

std::optional<std::string> StringEncryptor::Decrypt(std::string_view text) const {
    auto raw = eng::base64_decode(text);
    if (!raw) return std::nullopt;
    eng::Bytes key, iv;
    GenerateKeyFromPassword(kKeyBits, key, kBlockBits, iv);
    auto out = run_cipher(false, key, iv, *raw);
    if (!out) return std::nullopt;
    return eng::to_string(*out);
}

}  // namespace frame
