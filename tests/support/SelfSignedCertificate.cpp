/*
 * Generates an RSA key, builds a certificate around it, signs it with the same key and writes both
 * as PEM files. Everything happens in the constructor, and a failed Require throws instead of
 * leaving an object behind. The folder must already exist, since opening a file does not create
 * it.
 */
#include "support/SelfSignedCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace {
// A unique_ptr skips its deleter for null, so a failed OpenSSL or fopen call can be wrapped first
// and checked afterwards.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

void Require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("SelfSignedCertificate: ") + what);
}

void WritePem(const std::filesystem::path& path, const std::function<int(FILE*)>& write) {
    Owned<FILE> file(std::fopen(path.c_str(), "wb"), [](FILE* f) { std::fclose(f); });
    Require(file != nullptr && write(file.get()) == 1, "cannot write a PEM file");
}
} // namespace

SelfSignedCertificate::SelfSignedCertificate(const std::filesystem::path& folder)
    : certificate(folder / "server.crt"), key(folder / "server.key") {
    Owned<EVP_PKEY> pair(EVP_RSA_gen(2048), EVP_PKEY_free);
    Require(pair != nullptr, "cannot make a key");
    Owned<X509> cert(X509_new(), X509_free);
    Require(cert != nullptr, "cannot make a certificate");
    // The version field counts from zero: 2 means X.509 v3, which extensions need.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Validity starts a minute in the past, which tolerates small clock differences, and ends
    // after a day.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 60 * 60);
    X509_set_pubkey(cert.get(), pair.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
    // Clients match an IP address against the alternative name. X509_add_ext stores a copy, so the
    // local extension is still freed here.
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        Owned<X509_EXTENSION> extension(X509V3_EXT_conf_nid(nullptr, &context, nid, const_cast<char*>(value)),
                                        X509_EXTENSION_free);
        Require(extension != nullptr && X509_add_ext(cert.get(), extension.get(), -1) == 1, "cannot add an extension");
    }
    // Signing covers the fields set above, so it has to come after them.
    Require(X509_sign(cert.get(), pair.get(), EVP_sha256()) > 0, "cannot sign the certificate");
    WritePem(key, [&](FILE* f) { return PEM_write_PrivateKey(f, pair.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    WritePem(certificate, [&](FILE* f) { return PEM_write_X509(f, cert.get()); });
}
