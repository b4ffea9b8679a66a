/*
 * Makes a self-signed P-256 certificate in memory, using OpenSSL functions that are looked up at
 * run time. A function table is filled on first use and shared by the deleters, the helpers and
 * the generator. The generator creates the key, fills in the certificate, signs it last, and
 * passes both through PEM text into Qt's types. A failed step throws std::runtime_error with the
 * name of the step, and smart pointers release the OpenSSL objects.
 */
#include "sim_certificate.h"

#include <QCryptographicHash>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/opensslv.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QLibrary>

#include <memory>
#include <stdexcept>

namespace {

// The OpenSSL functions the certificate needs. The library is opened on the first certificate
// rather than linked: a program that links this code (the application, for its demo) does not
// load it at start, and the network code loads the same library when it first speaks TLS.
#define QUORVEL_CRYPTO_FUNCTIONS(F)                                                                                    \
    F(BIO_ctrl) F(BIO_free_all) F(BIO_new) F(BIO_s_mem) F(BN_bin2bn) F(BN_free) F(BN_to_ASN1_INTEGER)                \
    F(EVP_PKEY_Q_keygen) F(EVP_PKEY_free) F(EVP_sha256) F(PEM_write_bio_PrivateKey) F(PEM_write_bio_X509)            \
    F(RAND_bytes) F(X509V3_EXT_conf_nid) F(X509V3_set_ctx) F(X509_EXTENSION_free) F(X509_NAME_add_entry_by_txt)       \
    F(X509_add_ext) F(X509_free) F(X509_get_serialNumber) F(X509_get_subject_name) F(X509_getm_notAfter)            \
    F(X509_getm_notBefore) F(X509_gmtime_adj) F(X509_new) F(X509_set_issuer_name) F(X509_set_pubkey)                 \
    F(X509_set_version) F(X509_sign)

// One pointer per name in the list above, with the type taken from the OpenSSL headers. A function
// used below must be in that list; decltype alone does not make the program link to the library.
struct Crypto {
#define QUORVEL_DECLARE(name) decltype(&::name) name = nullptr;
    QUORVEL_CRYPTO_FUNCTIONS(QUORVEL_DECLARE)
#undef QUORVEL_DECLARE
    bool complete = false;
};

// Loads the table once. The throw stands outside the initialiser, so a failed load is remembered:
// later calls throw again without another attempt.
const Crypto &crypto() {
    static const Crypto functions = [] {
        Crypto c;
        // The major version comes from the headers this code is compiled with, so the loaded
        // library matches the declared function types.
        QLibrary library(QStringLiteral("crypto"), OPENSSL_VERSION_MAJOR);
        // The QLibrary object ends with this block while the pointers are used until the program
        // ends, so the library must stay loaded.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (!library.load())
            return c;
        c.complete = true;
// A single missing function clears complete, so no caller gets a table with a null pointer in it.
#define QUORVEL_RESOLVE(name)                                                                                          \
    c.name = reinterpret_cast<decltype(&::name)>(library.resolve(#name));                                              \
    c.complete = c.complete && c.name;
        QUORVEL_CRYPTO_FUNCTIONS(QUORVEL_RESOLVE)
#undef QUORVEL_RESOLVE
        return c;
    }();
    if (!functions.complete)
        throw std::runtime_error("certificate generation failed: the OpenSSL library could not be loaded");
    return functions;
}

// The deleters can call crypto() without fear of a throw: a pointer to free exists only after the
// table has been loaded.
struct PKeyFree {
    void operator()(EVP_PKEY *p) const { crypto().EVP_PKEY_free(p); }
};
struct X509Free {
    void operator()(X509 *p) const { crypto().X509_free(p); }
};
struct BioFree {
    void operator()(BIO *p) const { crypto().BIO_free_all(p); }
};
struct ExtFree {
    void operator()(X509_EXTENSION *p) const { crypto().X509_EXTENSION_free(p); }
};
using PKeyPtr = std::unique_ptr<EVP_PKEY, PKeyFree>;
using X509Ptr = std::unique_ptr<X509, X509Free>;
using BioPtr = std::unique_ptr<BIO, BioFree>;
using ExtPtr = std::unique_ptr<X509_EXTENSION, ExtFree>;

void check(bool ok, const char *what) {
    if (!ok)
        throw std::runtime_error(std::string("certificate generation failed: ") + what);
}

// Asks the memory BIO for its buffer, which the BIO keeps owning. QByteArray copies the bytes, so
// the result outlives the BIO.
QByteArray drain(BIO *bio) {
    char *data = nullptr;
    const long size = crypto().BIO_ctrl(bio, BIO_CTRL_INFO, 0, &data);
    return QByteArray(data, int(size));
}

} // namespace

QString SimCertificate::fingerprint() const {
    return QString::fromLatin1(
        QCryptographicHash::hash(certificate.toDer(), QCryptographicHash::Sha256).toHex());
}

SimCertificate SimCertificate::generate(const QString &commonName) {
    const Crypto &c = crypto();
    PKeyPtr key(c.EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    check(bool(key), "key");

    X509Ptr cert(c.X509_new());
    check(bool(cert), "certificate");
    // The field counts from zero: 2 means X.509 version 3, the one that allows the extension added
    // below.
    check(c.X509_set_version(cert.get(), 2) == 1, "version");

    unsigned char serial[16];
    check(c.RAND_bytes(serial, sizeof serial) == 1, "serial");
    // Clears the sign bit, so 0x9c becomes 0x1c. The number then fits its 16 bytes in DER without
    // an extra leading zero.
    serial[0] &= 0x7f;
    BIGNUM *bn = c.BN_bin2bn(serial, sizeof serial, nullptr);
    // Writes into the serial number the certificate already owns, so there is no second object to
    // free.
    check(bn && c.BN_to_ASN1_INTEGER(bn, c.X509_get_serialNumber(cert.get())), "serial");
    c.BN_free(bn);

    // Valid from an hour ago, which tolerates a client whose clock runs a little behind, until 365
    // days from now.
    c.X509_gmtime_adj(c.X509_getm_notBefore(cert.get()), -3600);
    c.X509_gmtime_adj(c.X509_getm_notAfter(cert.get()), 365L * 24 * 3600);
    check(c.X509_set_pubkey(cert.get(), key.get()) == 1, "public key");

    // Points into the certificate and is not freed here. Lengths of -1 below mean a
    // zero-terminated text and an entry added at the end.
    X509_NAME *name = c.X509_get_subject_name(cert.get());
    const QByteArray cn = commonName.toUtf8();
    check(c.X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                     reinterpret_cast<const unsigned char *>(cn.constData()), -1, -1, 0) == 1,
          "name");
    // Issuer and subject are the same name, as a self-signed certificate requires.
    check(c.X509_set_issuer_name(cert.get(), name) == 1, "issuer");

    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    c.X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    // Clients compare the host with these entries, and an IP address needs an entry of type IP.
    // The certificate takes a copy of the extension, so the smart pointer still frees its own.
    ExtPtr san(c.X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"));
    check(bool(san) && c.X509_add_ext(cert.get(), san.get(), -1) == 1, "subject alternative name");

    // The signature covers the fields set above, so later changes would break it. Success is the
    // signature's length, hence the test for more than 0.
    check(c.X509_sign(cert.get(), key.get(), c.EVP_sha256()) > 0, "signature");

    BioPtr certBio(c.BIO_new(c.BIO_s_mem()));
    BioPtr keyBio(c.BIO_new(c.BIO_s_mem()));
    check(c.PEM_write_bio_X509(certBio.get(), cert.get()) == 1, "certificate PEM");
    // Written without a cipher or password; the PEM text stays in memory and is read back by Qt
    // below.
    check(c.PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "key PEM");

    SimCertificate out;
    out.certificate = QSslCertificate(drain(certBio.get()), QSsl::Pem);
    out.key = QSslKey(drain(keyBio.get()), QSsl::Ec, QSsl::Pem);
    check(!out.certificate.isNull() && !out.key.isNull(), "Qt import");
    return out;
}
