/*
 * Loads one bundle file over several calls. LoadFromFileAsync sizes and opens the file, Step
 * appends up to kPieceBytes to bytes_ and feeds the same bytes to the hash, and Finish checks the
 * digest, parses and fills bundle_. Failures set both error_ and done_, after which Step does
 * nothing, so callers wait for isDone and then look at assetBundle.
 */
#include "engine/bundles/AssetBundleRequest.h"

#include <filesystem>
#include <system_error>

namespace engine {

std::shared_ptr<AssetBundleRequest> AssetBundleRequest::LoadFromFileAsync(std::string path,
                                                                          std::string bundleName,
                                                                          std::optional<Expected> expected) {
    auto r = std::make_shared<AssetBundleRequest>();
    r->path_ = std::move(path);
    r->name_ = std::move(bundleName);
    r->expected_ = expected;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(r->path_, ec)) {
        r->error_ = r->path_ + ": no such bundle file";
        r->done_ = true;
        return r;
    }
    r->size_ = std::filesystem::file_size(r->path_, ec);
    if (ec || r->size_ > AssetBundle::kMaxFileBytes) {
        r->error_ = r->path_ + (ec ? ": " + ec.message() : ": larger than the bundle limit");
        r->done_ = true;
        return r;
    }
    if (expected && r->size_ != expected->size) {
        r->error_ = r->path_ + ": " + std::to_string(r->size_) + " bytes where the manifest lists " +
                    std::to_string(expected->size);
        r->done_ = true;
        return r;
    }
    // hash_ exists only together with expected_, which is why Finish may read expected_ after
    // testing hash_ alone.
    if (expected) r->hash_ = std::make_unique<Sha256>();
    r->in_.open(r->path_, std::ios::binary);
    if (!r->in_) {
        r->error_ = r->path_ + ": cannot be opened";
        r->done_ = true;
    }
    return r;
}

void AssetBundleRequest::Step() {
    if (done_) return;
    size_t before = bytes_.size();
    // One more byte than the size tells a file that grew since it was sized.
    size_t want = static_cast<size_t>(std::min<uint64_t>(kPieceBytes, size_ + 1 - before));
    // The buffer is sized for the whole request, then cut to what arrived: a 10-byte file asks for
    // 11 and keeps 10, reaching end of file in the same call.
    bytes_.resize(before + want);
    in_.read(bytes_.data() + before, static_cast<std::streamsize>(want));
    bytes_.resize(before + static_cast<size_t>(in_.gcount()));
    if (hash_) hash_->Update(std::string_view(bytes_).substr(before));
    if (bytes_.size() > size_ || bytes_.size() > AssetBundle::kMaxFileBytes) {
        error_ = path_ + ": grew while it was read";
        done_ = true;
        bytes_.clear();
        return;
    }
    if (in_.eof() || bytes_.size() == size_) {
        // A piece can end exactly at size_ without touching end of file: a file of kPieceBytes
        // bytes asks for just those, so one more byte is tried here.
        if (!in_.eof()) {
            char extra;
            if (in_.read(&extra, 1)) {
                error_ = path_ + ": grew while it was read";
                done_ = true;
                bytes_.clear();
                return;
            }
        }
        Finish();
    }
}

void AssetBundleRequest::Finish() {
    done_ = true;
    in_.close();
    if (hash_ && hash_->Final() != expected_->sha256) {
        error_ = path_ + ": the file's SHA-256 does not match the manifest";
        bytes_.clear();
        bytes_.shrink_to_fit();
        return;
    }
    auto assets = AssetBundle::Parse(bytes_, &error_);
    // The raw bytes are dropped before the bundle is made, since the parsed assets own their
    // strings; clear alone would keep the capacity.
    bytes_.clear();
    bytes_.shrink_to_fit();
    if (!assets) {
        error_ = path_ + ": " + error_;
        return;
    }
    bundle_ = AssetBundle::Create(name_, std::move(*assets));
}

float AssetBundleRequest::progress() const {
    if (done_) return 1.f;
    if (size_ == 0) return 0.f;
    // A 3 MiB file shows about 0.33 after the first Step and 0.67 after the second; the third
    // finishes it.
    return static_cast<float>(static_cast<double>(bytes_.size()) / static_cast<double>(size_ + 1));
}

}  // namespace engine
