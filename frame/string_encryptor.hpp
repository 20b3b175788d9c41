#pragma once
// StringEncryptor: AES-256-CBC with PKCS#7 padding, the key and IV derived by
// PBKDF2-HMAC-SHA1 (1000 rounds) from a password and a salt that are settings
// of the build (save.encrypt_password, save.encrypt_salt), never source text.
// The record can be written through it, but that switch stays off: the save
// file is plain JSON.
#include <optional>
#include <string>
#include <string_view>

#include "engine/util/codec.hpp"

namespace eng {
class Config;
}

namespace frame {

class StringEncryptor {
public:
    StringEncryptor(std::string password, std::string salt);
    static StringEncryptor from_settings(const eng::Config& config);

    // The first keySize/8 bytes of the PBKDF2 stream are the key, the next
    // blockSize/8 bytes the IV.
    void GenerateKeyFromPassword(int keySize, eng::Bytes& key, int blockSize, eng::Bytes& iv) const;
    // Base64 of the encrypted UTF-8 bytes.
    std::string Encrypt(std::string_view text) const;
    // Nothing when the text is not Base64 or does not decrypt.
    std::optional<std::string> Decrypt(std::string_view text) const;

private:
    std::string m_password;
    std::string m_salt;
};

}  // namespace frame
