/*
 * Signs data with freshly made keys and checks that verifyUpdateSignature accepts exactly those
 * bytes under the matching public key. Signature and key are passed as Base64 text, so the cases
 * cover faults in the text as well as in the bytes it stands for.
 */
#include "selfupdate/UpdateSignature.h"

#include "selfupdate/UpdateSigningKey.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::test::UpdateSigningKey;

namespace {

TEST(UpdateSignature, OnlyTheSignedBytesUnderTheRightKeyVerify)
{
    const UpdateSigningKey key;
    const UpdateSigningKey otherKey;
    const QByteArray update = QByteArray("Corvane 2.0 archive ") + QByteArray(5000, '\x7f');
    const QByteArray signature = key.signBase64(update);
    QByteArray flipped = update;
    // Changes one bit and keeps the length, so only the content can make the check fail.
    flipped[100] = char(flipped[100] ^ 1);
    // The signature is decoded, altered and encoded again. It stays valid Base64 of the right
    // length, so the refusal must come from the signature check itself.
    QByteArray badSignature = QByteArray::fromBase64(signature);
    badSignature[0] = char(badSignature[0] ^ 1);

    // Whitespace around either text is accepted. Wrong lengths are refused: the cut signature has
    // 63 bytes in place of 64, and the short key 31 in place of 32.
    const struct {
        const char* name;
        QByteArray data;
        QByteArray signature;
        QByteArray publicKey;
        bool verifies;
    } cases[] = {
        {"signed bytes", update, signature, key.publicKeyBase64(), true},
        {"surrounding whitespace in the texts", update, signature + "\n", " " + key.publicKeyBase64(), true},
        {"one bit changed in the update", flipped, signature, key.publicKeyBase64(), false},
        {"one more byte", update + "x", signature, key.publicKeyBase64(), false},
        {"another key", update, signature, otherKey.publicKeyBase64(), false},
        {"altered signature", update, badSignature.toBase64(), key.publicKeyBase64(), false},
        {"no key set in the build", update, signature, QByteArray(), false},
        {"no signature", update, QByteArray(), key.publicKeyBase64(), false},
        {"signature not Base64", update, "!!!" + signature.mid(3), key.publicKeyBase64(), false},
        {"signature cut short", update, QByteArray::fromBase64(signature).left(63).toBase64(), key.publicKeyBase64(),
         false},
        {"key of the wrong length", update, signature, QByteArray(31, 'k').toBase64(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(verifyUpdateSignature(c.data, c.signature, c.publicKey), c.verifies);
    }
}

// Data of zero length has a valid signature too, so the verifier must not take empty data for
// missing data.
TEST(UpdateSignature, EmptyUpdateCanBeSigned)
{
    const UpdateSigningKey key;
    EXPECT_TRUE(verifyUpdateSignature(QByteArray(), key.signBase64(QByteArray()), key.publicKeyBase64()));
}

} // namespace
