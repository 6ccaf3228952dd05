#pragma once
/// WebRequest: an HTTP(S) GET on the engine's curl multi handle, advanced each frame, finished on the main
/// thread.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/ImageDecode.h"

typedef void CURL;

namespace bv {

class WebRequestSystem;

/// One GET. Start it with Get or GetImage, then await it from a routine (`co_await request;`),
/// poll isDone(), or set a completion. Everything about the result is read on the main thread.
class WebRequest {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    static constexpr std::size_t kDefaultMaxBodyBytes = 4u << 20;
    static constexpr std::size_t kDefaultMaxImageBytes = 8u << 20;

    struct Options {
        Headers headers;
        float timeoutSeconds = 0.0f;  ///< whole-transfer limit; 0 or less waits for ever
        std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
    };

    /// The certificate authorities https trusts, as PEM text (the bundle the phone's package carries, which
    /// has no system store curl can read); empty: the system's store. Applies to requests started after.
    static void SetTrustedCertificates(std::string pem);
    static bool trustsOwnCertificates();

    /// Starts a GET of an http or https address. Never throws: a bad address or header ends the request at
    /// once.
    static std::shared_ptr<WebRequest> Get(std::string url, Options options);
    static std::shared_ptr<WebRequest> Get(std::string url, Headers headers = {},
                                           float timeoutSeconds = 0.0f);
    /// Starts a picture download; on a 2xx response the body is decoded within the limits.
    static std::shared_ptr<WebRequest> GetImage(std::string url, float timeoutSeconds = 0.0f,
                                                ImageLimits limits = {},
                                                std::size_t maxBytes = kDefaultMaxImageBytes);

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    /// Finished: a response arrived, the transfer failed, or it was aborted.
    bool isDone() const { return done_; }
    /// A response arrived, whatever its status. False on transport failures (no connection, time-out, limit).
    bool received() const { return received_; }
    /// HTTP status of the response (0 when none arrived).
    long status() const { return status_; }
    /// Received and the status is 2xx (and, for pictures, the picture decoded).
    bool succeeded() const;
    const std::string& body() const { return body_; }
    /// Why the request failed ("" when it did not): transport error, size limit, or a picture that did not
    /// decode.
    const std::string& error() const { return error_; }
    const std::string& url() const { return url_; }
    /// The decoded picture of a GetImage request; null until it decoded.
    const WebImage* image() const { return hasImage_ ? &image_ : nullptr; }
    /// Moves the decoded picture out (the request then reports no picture).
    WebImage TakeImage();

    /// Called once on the main thread when the request finishes (at once if it already has).
    void SetCompletion(std::function<void(const WebRequest&)> fn);
    /// Stops the transfer; the request finishes as failed with the error "aborted". Its completion still
    /// runs.
    void Abort();

private:
    friend class WebRequestSystem;
    struct Private {};

public:
    explicit WebRequest(Private) {}

private:
    void Finish();
    void Fail(std::string error);
    static std::size_t Append(char* data, std::size_t size, std::size_t count, void* user);

    std::string url_;
    Options options_;
    bool isImage_ = false;
    ImageLimits imageLimits_;
    std::string body_;
    std::string error_;
    long status_ = 0;
    bool done_ = false;
    bool received_ = false;
    bool overLimit_ = false;
    bool hasImage_ = false;
    WebImage image_;
    std::function<void(const WebRequest&)> completion_;
    CURL* easy_ = nullptr;
    void* headerList_ = nullptr;
    char errorBuffer_[256] = {};
    WebRequestSystem* system_ = nullptr;
};

}  // namespace bv
