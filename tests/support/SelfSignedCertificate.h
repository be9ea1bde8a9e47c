#pragma once

#include <filesystem>

// A key and a self-signed certificate for 127.0.0.1, made afresh and written
// as PEM files into a folder, so a test can serve https on this machine and
// have a client trust exactly that server.
class SelfSignedCertificate {
public:
    explicit SelfSignedCertificate(const std::filesystem::path& folder);

    const std::filesystem::path& CertificateFile() const { return certificate; }
    const std::filesystem::path& KeyFile() const { return key; }

private:
    std::filesystem::path certificate;
    std::filesystem::path key;
};
