#include "core/secrets/KeychainSecretStore.h"

#include "core/secrets/SecretTexts.h"

#include <qt6keychain/keychain.h>

#include <QPointer>

namespace pianta {
namespace {

// The result of a finished job. QtKeychain's own error text is English and may name D-Bus internals,
// so the user is told in words of ours; every failure leaves the secret to the session.
SecretResult ResultOf(const QKeychain::Job& job) {
    SecretResult result;
    switch (job.error()) {
    case QKeychain::NoError:
        result.status = SecretStatus::Done;
        return result;
    case QKeychain::EntryNotFound:
        result.status = SecretStatus::NotFound;
        return result;
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        result.message = secretText::kKeyringRefused;
        break;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        result.message = secretText::kNoKeyring;
        break;
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::OtherError:
#ifdef _WIN32
        // The Credential Manager is always there: it refused this entry (a secret past its size, say).
        result.message = secretText::kKeyringFailed;
#else
        // libsecret reports a session bus or keyring service that is not there as an "other" error.
        result.message = secretText::kNoKeyring;
#endif
        break;
    }
    result.message += secretText::kKeptForSession;
    return result;
}

// Starts job; done gets its result while context lives. The job deletes itself when finished.
void Run(QKeychain::Job* job, QObject* context, SecretStore::Done done) {
    job->setAutoDelete(true);
    // Never a plain-text file in place of the keyring.
    job->setInsecureFallback(false);
    QObject::connect(
        job, &QKeychain::Job::finished, job,
        [receiver = QPointer<QObject>(context), done = std::move(done)](QKeychain::Job* finished) {
            if (!receiver || !done) return;
            SecretResult result = ResultOf(*finished);
            if (result.status == SecretStatus::Done)
                if (auto* reading = qobject_cast<QKeychain::ReadPasswordJob*>(finished))
                    result.secret = reading->textData().toStdString();
            done(std::move(result));
        });
    job->start();
}

} // namespace

QString KeychainSecretStore::entryName(const std::string& key) const {
#ifdef _WIN32
    return service_ + '/' + QString::fromStdString(key);
#else
    return QString::fromStdString(key);
#endif
}

void KeychainSecretStore::read(const std::string& key, QObject* context, Done done) {
    auto* job = new QKeychain::ReadPasswordJob(service_);
    job->setKey(entryName(key));
    Run(job, context, std::move(done));
}

void KeychainSecretStore::write(const std::string& key, const std::string& secret, QObject* context,
                                Done done) {
    auto* job = new QKeychain::WritePasswordJob(service_);
    job->setKey(entryName(key));
    job->setTextData(QString::fromStdString(secret));
    Run(job, context, std::move(done));
}

void KeychainSecretStore::remove(const std::string& key, QObject* context, Done done) {
    auto* job = new QKeychain::DeletePasswordJob(service_);
    job->setKey(entryName(key));
    Run(job, context, std::move(done));
}

} // namespace pianta
