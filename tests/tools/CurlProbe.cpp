/*
 * Sends blocking HTTP requests through libcurl's easy interface. send() sets up a new handle, lets
 * the two callbacks fill the Result while the transfer runs, then reads the status and error text
 * and frees what it made; get() goes through it. getEach() keeps one handle for a whole list of
 * URLs and returns just the statuses. Entries for resolve() must be added before send() to count.
 */
#include "CurlProbe.h"

#include <cctype>

namespace qvtest {
namespace {

// The data has no terminating NUL, so the length is passed on. Returning any other count makes
// libcurl abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// libcurl calls this once per header line. The status line is kept as well; the blank line that
// ends the headers is dropped.
size_t CollectHeader(char* data, size_t size, size_t count, void* user) {
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) static_cast<std::vector<std::string>*>(user)->push_back(line);
    return size * count;
}

}  // namespace

std::string CurlProbe::Result::header(const std::string& name) const {
    for (const auto& line : headerLines) {
        auto colon = line.find(':');
        // Compares lengths first: for "Content-Type" the colon must be at 12. A line without a
        // colon gives npos and is skipped too, and the loop below stays inside both strings.
        if (colon != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < colon && same; ++i)
            same = std::tolower(static_cast<unsigned char>(line[i])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        if (!same) continue;
        size_t start = line.find_first_not_of(' ', colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return {};
}

CurlProbe::CurlProbe(std::string caFile) : caFile_(std::move(caFile)) {}

CurlProbe::Result CurlProbe::get(const std::string& url, const std::vector<std::string>& headers) const {
    return send("GET", url, {}, headers);
}

CurlProbe::Result CurlProbe::send(const std::string& method, const std::string& url, const std::string& body,
                                  const std::vector<std::string>& headers) const {
    Result result;
    CURL* curl = curl_easy_init();
    // Starts zeroed, so an empty first byte later means that libcurl wrote no message of its own.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* list = nullptr;
    for (const auto& h : headers) list = curl_slist_append(list, h.c_str());
    curl_slist* resolveList = nullptr;
    for (const auto& r : resolves_) resolveList = curl_slist_append(resolveList, r.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);  // "../" must reach the server unchanged
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kSafetyTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, CollectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &result.headerLines);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_RESOLVE, resolveList);
    if (!caFile_.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile_.c_str());
    if (method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
        if (!body.empty() || method == "POST" || method == "PUT") {
            // libcurl does not copy the body; it has to live until the transfer ends. The explicit
            // size lets it hold NUL bytes, and an empty POST still sends a length of 0.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        }
    }
    result.code = curl_easy_perform(curl);
    // The status stays 0 if no response came.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    // Filled on success too, so check ok() and not whether the text is empty.
    result.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result.code);
    // The handle still points to both lists during the transfer, so they are freed after it.
    curl_slist_free_all(list);
    curl_slist_free_all(resolveList);
    curl_easy_cleanup(curl);
    return result;
}

std::vector<long> CurlProbe::getEach(const std::vector<std::string>& urls) const {
    std::vector<long> statuses;
    std::string sink;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kSafetyTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    if (!caFile_.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile_.c_str());
    for (const auto& url : urls) {
        // A failed transfer adds 0, which keeps each status at its URL's index.
        long status = 0;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        statuses.push_back(status);
        sink.clear();
    }
    curl_easy_cleanup(curl);
    return statuses;
}

}  // namespace qvtest
