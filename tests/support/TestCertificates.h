// Certificates made at run time for the TLS loopback tests: a certificate authority of the
// test's own, and server certificates it signs for the names a test chooses. Nothing here is
// stored; every authority lives as long as its object.
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>

namespace Testing {

// Owning handles for the OpenSSL objects the certificates are made of.
struct OpenSslDelete {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(X509* certificate) const { X509_free(certificate); }
    void operator()(BIO* bio) const { BIO_free(bio); }
    void operator()(X509_EXTENSION* extension) const { X509_EXTENSION_free(extension); }
};
using KeyHandle = std::unique_ptr<EVP_PKEY, OpenSslDelete>;
using CertificateHandle = std::unique_ptr<X509, OpenSslDelete>;

// A key and the certificate that carries its public half.
struct KeyAndCertificate {
    KeyHandle key;
    CertificateHandle certificate;

    // The certificate in PEM text, as a client is given a trusted authority.
    std::string CertificatePem() const {
        std::unique_ptr<BIO, OpenSslDelete> bio(BIO_new(BIO_s_mem()));
        if (!bio || PEM_write_bio_X509(bio.get(), certificate.get()) != 1)
            throw std::runtime_error("the certificate could not be written as PEM");
        char* data = nullptr;
        const long length = BIO_get_mem_data(bio.get(), &data);
        return std::string(data, static_cast<std::size_t>(length));
    }
};

// A certificate authority made for one test run: an EC P-256 key and a self-signed CA
// certificate valid from a minute ago for a day. Throws when OpenSSL fails (a broken test
// machine, not a test outcome).
class TestAuthority {
public:
    explicit TestAuthority(const std::string& name = "Velmora Test Authority") : _self(Make(name, "", nullptr)) {}

    std::string Pem() const { return _self.CertificatePem(); }

    // A server certificate signed by this authority for `subjectAltName` in OpenSSL's
    // notation, e.g. "IP:127.0.0.1" or "DNS:example.com".
    KeyAndCertificate Issue(const std::string& subjectAltName) const { return Make("Velmora Test Server", subjectAltName, &_self); }

private:
    // Makes a key and a certificate for it: signed by `issuer`, or self-signed as an authority
    // when `issuer` is null.
    static KeyAndCertificate Make(const std::string& commonName, const std::string& subjectAltName,
                                  const KeyAndCertificate* issuer) {
        KeyAndCertificate made;
        made.key.reset(EVP_EC_gen("P-256"));
        made.certificate.reset(X509_new());
        if (!made.key || !made.certificate) throw std::runtime_error("no key or certificate could be made");
        X509* certificate = made.certificate.get();
        static std::atomic<long> serial{1};
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial++);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 60 * 60);
        X509_set_pubkey(certificate, made.key.get());
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                                   -1, -1, 0);
        X509* issuerCertificate = issuer ? issuer->certificate.get() : certificate;
        EVP_PKEY* issuerKey = issuer ? issuer->key.get() : made.key.get();
        X509_set_issuer_name(certificate, X509_get_subject_name(issuerCertificate));

        X509V3_CTX context;
        X509V3_set_ctx(&context, issuerCertificate, certificate, nullptr, nullptr, 0);
        const auto add = [&](int nid, const std::string& value) {
            std::unique_ptr<X509_EXTENSION, OpenSslDelete> extension(
                X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str()));
            if (!extension || X509_add_ext(certificate, extension.get(), -1) != 1)
                throw std::runtime_error("the certificate extension '" + value + "' could not be added");
        };
        add(NID_subject_key_identifier, "hash");
        if (issuer) {
            add(NID_authority_key_identifier, "keyid:always");
            add(NID_basic_constraints, "critical,CA:FALSE");
            add(NID_key_usage, "critical,digitalSignature");
            add(NID_ext_key_usage, "serverAuth");
            add(NID_subject_alt_name, subjectAltName);
        } else {
            add(NID_basic_constraints, "critical,CA:TRUE");
            add(NID_key_usage, "critical,keyCertSign,cRLSign");
        }
        if (X509_sign(certificate, issuerKey, EVP_sha256()) == 0) throw std::runtime_error("the certificate could not be signed");
        return made;
    }

    KeyAndCertificate _self;
};

} // namespace Testing
