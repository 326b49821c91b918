#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Quorvale::HttpConnection {

// The fields of a form POST, sent application/x-www-form-urlencoded in the order added.
class HttpForm {
public:
    using Field = std::pair<std::string, std::string>;

    HttpForm() = default;

    void AddField(std::string name, std::string value) {
        fields_.emplace_back(std::move(name), std::move(value));
    }
    const std::vector<Field>& fields() const { return fields_; }

private:
    std::vector<Field> fields_;
};

}  // namespace Quorvale::HttpConnection
