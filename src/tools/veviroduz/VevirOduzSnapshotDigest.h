#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

struct evp_md_ctx_st;

namespace corvane {

// SHA-256 of a snapshot's body, fed piece by piece.
class VevirOduzSnapshotDigest {
public:
    VevirOduzSnapshotDigest();
    ~VevirOduzSnapshotDigest();
    VevirOduzSnapshotDigest(const VevirOduzSnapshotDigest&) = delete;
    VevirOduzSnapshotDigest& operator=(const VevirOduzSnapshotDigest&) = delete;

    void add(QByteArrayView bytes);
    // The 32-byte digest; call once.
    QByteArray finish();

private:
    struct ContextFree {
        void operator()(evp_md_ctx_st* context) const;
    };
    std::unique_ptr<evp_md_ctx_st, ContextFree> context_;
};

} // namespace corvane
