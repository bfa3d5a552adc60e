/*
 * Builds locations and queries as small values and passes them to the ICloudService they point to.
 * A reference becomes a query through OrderByChild, each refinement returns a changed copy, and no
 * service call happens until GetValueAsync or SetRawJsonValueAsync.
 */
#include "Engine/Cloud/CloudService.h"

#include <algorithm>

namespace Engine::Cloud {

DatabaseQuery DatabaseQuery::OrderByChild(std::string child) const {
    QuerySpec spec = spec_;
    spec.orderByChild = std::move(child);
    return {service_, std::move(spec)};
}

DatabaseQuery DatabaseQuery::LimitToLast(int count) const {
    QuerySpec spec = spec_;
    // A negative count becomes 0, which QuerySpec takes as no limit.
    spec.limitToLast = count < 0 ? 0 : count;
    return {service_, std::move(spec)};
}

void DatabaseQuery::GetValueAsync(std::function<void(const DataSnapshot&)> done) const {
    // Without a service, `done` is dropped and never runs.
    if (service_) service_->GetValue(spec_, std::move(done));
}

DatabaseReference DatabaseReference::Child(std::string_view path) const {
    std::string joined = path_;
    std::size_t start = 0;
    while (start <= path.size()) {
        // npos is cut to path.size(), so the last segment needs no '/' after it. Child("/a//b") on
        // "x" gives "x/a/b".
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) {
            if (!joined.empty()) joined += '/';
            joined.append(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return {service_, std::move(joined)};
}

DatabaseQuery DatabaseReference::OrderByChild(std::string child) const {
    return DatabaseQuery(service_, QuerySpec{path_, {}, 0}).OrderByChild(std::move(child));
}

void DatabaseReference::GetValueAsync(std::function<void(const DataSnapshot&)> done) const {
    if (service_) service_->GetValue(QuerySpec{path_, {}, 0}, std::move(done));
}

void DatabaseReference::SetRawJsonValueAsync(std::string json, std::function<void(const TaskResult&)> done) const {
    if (service_) service_->SetRawJsonValue(path_, std::move(json), std::move(done));
}

}  // namespace Engine::Cloud
