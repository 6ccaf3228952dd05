/*
 * Runs HTTP GETs on one curl multi handle without blocking the frame. A request is built by Get or
 * GetImage, checked and handed to curl in Start, filled by Append while OnFrameBegin drives curl,
 * and closed by Finish, directly or through Fail. While a transfer runs, the system's active list
 * shares ownership of the request, because curl holds raw pointers into it. Each path that ends a
 * running transfer detaches its curl handle before the request is finished.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/net/WebRequestSystem.h"

namespace bv {
namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool HasLineBreakOrNul(std::string_view s) {
    // The explicit length 3 keeps the NUL in the set; built from the bare literal, the view would
    // end before it.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::string& TrustedPem() {
    static std::string pem;
    return pem;
}

}  // namespace

void WebRequest::SetTrustedCertificates(std::string pem) { TrustedPem() = std::move(pem); }
bool WebRequest::trustsOwnCertificates() { return !TrustedPem().empty(); }

WebRequest::~WebRequest() {
    // The transfer is detached before the header list is freed, because curl reads that list
    // without copying it.
    if (system_) system_->Remove(*this);
    if (headerList_) curl_slist_free_all(static_cast<curl_slist*>(headerList_));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, Headers headers, float timeoutSeconds) {
    Options o;
    o.headers = std::move(headers);
    o.timeoutSeconds = timeoutSeconds;
    return Get(std::move(url), std::move(o));
}

std::shared_ptr<WebRequest> WebRequest::GetImage(std::string url, float timeoutSeconds, ImageLimits limits,
                                                 std::size_t maxBytes) {
    Options o;
    o.timeoutSeconds = timeoutSeconds;
    o.maxBodyBytes = maxBytes;
    auto r = std::make_shared<WebRequest>(Private{});
    r->url_ = std::move(url);
    r->options_ = std::move(o);
    // The picture flag and limits are in place before Start, as OnFrameBegin picks the decode path
    // from them. maxBytes bounds the download, while limits bounds the decoded dimensions.
    r->isImage_ = true;
    r->imageLimits_ = limits;
    if (Engine* e = Engine::TryGet())
        WebRequestSystem::Get(*e).Start(r);
    else
        r->Fail("no engine is running");
    return r;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, Options options) {
    auto r = std::make_shared<WebRequest>(Private{});
    r->url_ = std::move(url);
    r->options_ = std::move(options);
    if (Engine* e = Engine::TryGet())
        WebRequestSystem::Get(*e).Start(r);
    else
        r->Fail("no engine is running");
    return r;
}

bool WebRequest::succeeded() const {
    // A 404 counts as received but not as succeeded. A picture request with status 200 whose body
    // did not decode also fails here, through hasImage_.
    if (!done_ || !received_ || status_ < 200 || status_ > 299) return false;
    return !isImage_ || hasImage_;
}

WebImage WebRequest::TakeImage() {
    // From here on image() gives null and succeeded() is false for this request, so check the
    // outcome before taking the picture.
    hasImage_ = false;
    return std::move(image_);
}

void WebRequest::SetCompletion(std::function<void(const WebRequest&)> fn) {
    // Start can fail a request before Get has even returned it, so a completion set afterwards has
    // to run right here or it would be lost.
    if (done_) {
        if (fn) fn(*this);
        return;
    }
    completion_ = std::move(fn);
}

void WebRequest::Abort() {
    if (done_) return;
    // Detaching comes first, so curl can no longer write into the body that Fail clears.
    if (system_) system_->Remove(*this);
    Fail("aborted");
}

void WebRequest::Fail(std::string error) {
    // A partly received body and its status are dropped, so a failed request reads the same
    // wherever it stopped.
    received_ = false;
    status_ = 0;
    body_.clear();
    error_ = std::move(error);
    Finish();
}

void WebRequest::Finish() {
    // Set before the callback runs, so Abort called from inside it does nothing and SetCompletion
    // runs its function at once.
    done_ = true;
    // Moved to a local first: the callback can then run only once, and what it captured is
    // released when this block ends.
    if (auto fn = std::move(completion_)) {
        completion_ = nullptr;
        fn(*this);
    }
}

// ---------------------------------------------------------------------------------------------------

namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

std::size_t WebRequest::Append(char* data, std::size_t size, std::size_t count, void* user) {
    auto* r = static_cast<WebRequest*>(user);
    const std::size_t n = size * count;
    // Counts the bytes actually delivered, which covers responses that announce no size. A body of
    // exactly maxBodyBytes passes; one byte more sets overLimit_, which lets OnFrameBegin report
    // the limit instead of curl's write error.
    if (r->body_.size() + n > r->options_.maxBodyBytes) {
        r->overLimit_ = true;
        return 0;  // curl stops the transfer with a write error
    }
    r->body_.append(data, n);
    return n;
}

WebRequestSystem::WebRequestSystem() {
    // A function static, so curl's global setup runs once per process and before the first multi
    // handle is made.
    static CurlGlobal global;
    multi_ = curl_multi_init();
}

WebRequestSystem::~WebRequestSystem() {
    // Shutting down: transfers end as failed, without completions (their owners may be gone already).
    auto active = std::move(active_);
    for (auto& r : active) {
        if (r->easy_) {
            curl_multi_remove_handle(multi_, r->easy_);
            curl_easy_cleanup(r->easy_);
            r->easy_ = nullptr;
        }
        // With system_ null, the request's destructor will not call back into this dying system,
        // even if an owner keeps the request longer.
        r->system_ = nullptr;
        r->completion_ = nullptr;
        r->Fail("cancelled: the engine shut down");
    }
    if (multi_) curl_multi_cleanup(multi_);
}

WebRequestSystem& WebRequestSystem::Get(Engine& engine) {
    if (auto* s = engine.GetSystem<WebRequestSystem>()) return *s;
    return *engine.AddSystem(std::make_unique<WebRequestSystem>());
}

// Validates, configures and launches a request. Each refusal calls Fail and returns, so the
// request is already done when the caller gets it.
void WebRequestSystem::Start(const std::shared_ptr<WebRequest>& r) {
    if (!StartsWithNoCase(r->url_, "http://") && !StartsWithNoCase(r->url_, "https://")) {
        r->Fail("only http and https addresses can be requested: \"" + r->url_ + "\"");
        return;
    }
    // A line break could split the request into extra lines, and a NUL would cut the address short
    // at c_str().
    if (HasLineBreakOrNul(r->url_)) {
        r->Fail("the address holds a line break");
        return;
    }
    curl_slist* list = nullptr;
    for (const auto& [name, value] : r->options_.headers) {
        if (name.empty() || HasLineBreakOrNul(name) || HasLineBreakOrNul(value) ||
            name.find(':') != std::string::npos) {
            // The list is not yet stored in the request, so its destructor would not free the part
            // built so far.
            curl_slist_free_all(list);
            r->Fail("invalid header \"" + name + "\"");
            return;
        }
        // "Name;" sends a header with an empty value; "Name:" would remove it.
        const std::string line =
            value.empty() ? fmt::format("{};", name) : fmt::format("{}: {}", name, value);
        list = curl_slist_append(list, line.c_str());
    }
    // The request owns the list from here, which also covers the failure returns below.
    r->headerList_ = list;

    CURL* easy = curl_easy_init();
    if (!easy || !multi_) {
        r->Fail("the network is not available");
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, r->url_.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same two schemes, so a server cannot send the transfer on to
    // another protocol.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r->errorBuffer_);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::Append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
    // Lets curl refuse early when the server announces too large a size; Append enforces the same
    // limit on what arrives.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r->options_.maxBodyBytes));
    if (list) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    // CURL_BLOB_COPY gives curl its own bytes, so a later SetTrustedCertificates does not disturb
    // a transfer already started.
    if (const std::string& pem = TrustedPem(); !pem.empty()) {
        // Only these authorities: the system's file and folder are left out, as on the phone.
        curl_blob blob{const_cast<char*>(pem.data()), pem.size(), CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
        curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
    if (r->options_.timeoutSeconds > 0.0f) {
        // At least 1 ms, because curl reads 0 as no limit: 0.0004 s rounds to 0 and becomes 1,
        // while 1.5 s gives 1500.
        const long ms = std::max(1L, std::lround(r->options_.timeoutSeconds * 1000.0f));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
    }
    curl_easy_setopt(easy, CURLOPT_PRIVATE, r.get());
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        r->Fail("the network is not available");
        return;
    }
    // Stored only once the multi handle has accepted the transfer, so Remove never detaches a
    // handle that was not added.
    r->easy_ = easy;
    r->system_ = this;
    active_.push_back(r);
}

void WebRequestSystem::Remove(WebRequest& r) {
    if (r.easy_) {
        curl_multi_remove_handle(multi_, r.easy_);
        curl_easy_cleanup(r.easy_);
        r.easy_ = nullptr;
    }
    r.system_ = nullptr;
    auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& p) { return p.get() == &r; });
    if (it != active_.end()) {
        auto keep = std::move(*it);  // the caller may hold the last other reference
        active_.erase(it);
    }
}

void WebRequestSystem::OnFrameBegin() {
    if (active_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // Handle and result are copied out now, since msg is no longer valid once the handle is
        // removed from the multi handle.
        CURL* easy = msg->easy_handle;
        const CURLcode code = msg->data.result;
        auto it =
            std::find_if(active_.begin(), active_.end(), [&](const auto& p) { return p->easy_ == easy; });
        if (it == active_.end()) continue;
        // This reference keeps the request alive through its completion. Erasing it from the list
        // beforehand lets that completion start new requests, which append to active_.
        std::shared_ptr<WebRequest> r = std::move(*it);
        active_.erase(it);

        long status = 0;
        // The status must be read before the cleanup below destroys the handle.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        r->easy_ = nullptr;
        r->system_ = nullptr;

        if (code != CURLE_OK) {
            std::string why;
            // The limit can trip in two places: overLimit_ comes from Append, the curl code from
            // the announced size.
            if (r->overLimit_ || code == CURLE_FILESIZE_EXCEEDED)
                why = fmt::format("the response is larger than {} bytes", r->options_.maxBodyBytes);
            else
                why =
                    r->errorBuffer_[0] ? std::string(r->errorBuffer_) : std::string(curl_easy_strerror(code));
            r->Fail(std::move(why));
            continue;
        }
        r->received_ = true;
        r->status_ = status;
        if (r->isImage_) {
            if (status < 200 || status > 299) {
                r->error_ = fmt::format("HTTP status {}", status);
            } else if (DecodeImage(r->body_, r->imageLimits_, r->image_, r->error_)) {
                r->hasImage_ = true;
            }
            // The encoded bytes are of no further use, so their memory is released before the
            // completion runs.
            r->body_.clear();
            r->body_.shrink_to_fit();
        }
        r->Finish();
    }
}

}  // namespace bv
