#include "JsonMutator.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace fuzz {

namespace {

using nlohmann::json;

struct Place {
    json* node;
    json* parent;  // null for the document itself
    std::string key;
    size_t index = 0;
};

void collect(json& j, json* parent, const std::string& key, size_t index, std::vector<Place>& out) {
    out.push_back({&j, parent, key, index});
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) collect(it.value(), &j, it.key(), 0, out);
    else if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i) collect(j[i], &j, {}, i, out);
}

// Numbers at the edges of what float, int and Box2D take, and just past them.
json extremeNumber(std::mt19937& rng) {
    static const double doubles[] = {1e39, -1e39, 1e308, -1e308, 3.4028235e38, -3.4028235e38, 1e-45, -0.0,
                                     1e9, -1e9, 1e20, 0.5, -0.5, 1e-300};
    static const int64_t ints[] = {0, -1, 1, 2147483647, -2147483648LL, 2147483648LL, -2147483649LL,
                                   9223372036854775807LL, 65536, 100000000, -100000000, 255, 256, 1000000};
    if (rng() % 3 == 0) return json(uint64_t(18446744073709551615ULL));
    if (rng() % 2) return json(doubles[rng() % std::size(doubles)]);
    return json(ints[rng() % std::size(ints)]);
}

json otherType(const json& was, std::mt19937& rng) {
    switch (rng() % 9) {
        case 0: return nullptr;
        case 1: return bool(rng() % 2);
        case 2: return extremeNumber(rng);
        case 3: return "";
        case 4: return json::array();
        case 5: return json::object();
        case 6: return json::array({was});
        case 7: return json::object({{"type", was}});
        default: return was.dump();
    }
}

void mutateOnce(json& doc, std::mt19937& rng) {
    std::vector<Place> places;
    collect(doc, nullptr, {}, 0, places);
    Place p = places[rng() % places.size()];
    switch (rng() % 8) {
        case 0:  // a value of another type
            *p.node = otherType(*p.node, rng);
            break;
        case 1:  // a number pushed to an extreme
        case 2: {
            if (!p.node->is_number()) {
                // Prefer an existing number so that the field keeps its name.
                std::vector<json*> numbers;
                for (auto& q : places)
                    if (q.node->is_number()) numbers.push_back(q.node);
                if (!numbers.empty()) p.node = numbers[rng() % numbers.size()];
            }
            if (p.node->is_number() && rng() % 3 == 0) {
                double v = p.node->get<double>();
                double factors[] = {-1, 1000, 1e6, 0, 1.0000001};
                *p.node = v * factors[rng() % std::size(factors)] + (rng() % 2 ? 1 : -1);
            } else {
                *p.node = extremeNumber(rng);
            }
            break;
        }
        case 3:  // a field or an element dropped
            if (!p.parent) break;
            if (p.parent->is_object()) p.parent->erase(p.key);
            else p.parent->erase(p.index);
            break;
        case 4: {  // repeated: an element several times, or a field copied into another object
            if (p.parent && p.parent->is_array()) {
                json copy = *p.node;
                size_t times = 1 + rng() % (rng() % 4 == 0 ? 64 : 3);
                for (size_t i = 0; i < times; ++i) p.parent->insert(p.parent->begin() + std::ptrdiff_t(p.index), copy);
            } else if (p.parent && p.parent->is_object()) {
                std::vector<json*> objects;
                for (auto& q : places)
                    if (q.node->is_object()) objects.push_back(q.node);
                json copy = *p.node;
                (*objects[rng() % objects.size()])[p.key] = std::move(copy);
            }
            break;
        }
        case 5: {  // a value from elsewhere in the document
            json copy = *places[rng() % places.size()].node;
            *p.node = std::move(copy);
            break;
        }
        case 6: {  // strings: emptied, lengthened, or made into paths that leave the folder
            static const char* texts[] = {"", "..", "../../../etc/passwd", "/", ".", "a/../../b", "NaN", "-inf",
                                          "#zzzzzz", "#ffffffffff", "Hero", "Default"};
            if (p.node->is_string() && rng() % 3 == 0) *p.node = p.node->get<std::string>() + p.node->get<std::string>();
            else *p.node = texts[rng() % std::size(texts)];
            break;
        }
        default:  // an object gains a key every loader has to reject or ignore
            if (p.node->is_object()) (*p.node)[rng() % 2 ? "__base" : "template"] = otherType(nullptr, rng);
            else *p.node = otherType(*p.node, rng);
            break;
    }
}

}  // namespace

size_t mutateJson(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    std::mt19937 rng(seed);
    json doc = json::parse(data, data + size, nullptr, false);
    // Not JSON, and now and then even when it is: plain byte mutations keep the parser honest.
    if (doc.is_discarded() || rng() % 10 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    int count = 1 + int(rng() % 3);
    for (int i = 0; i < count; ++i) mutateOnce(doc, rng);
    std::string text = doc.dump(rng() % 2 ? -1 : 1, ' ', false, json::error_handler_t::replace);
    if (text.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, text.data(), text.size());
    return text.size();
}

}  // namespace fuzz
