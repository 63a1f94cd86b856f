#include "optioncarriers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

// The table's text, built in from optioncarriers.txt (embedtext.cmake).
extern const char kOptionCarriersText[];
extern const std::size_t kOptionCarriersTextSize;

namespace {

constexpr struct {
    const char* name;
    OptionCarriers::Kind kind;
} kOptionCarrierKinds[] = {
    {"devmode", OptionCarriers::kDevmode}, {"layout", OptionCarriers::kLayout}, {"snippet", OptionCarriers::kSnippet},
    {"pjl", OptionCarriers::kPjl},         {"oid", OptionCarriers::kOid},       {"ticket", OptionCarriers::kTicket},
    {"default", OptionCarriers::kDefault}, {"monitor", OptionCarriers::kMonitor},
};

std::string OptionCarriersTrim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A column's comma-separated list; "*" is the empty list (every one).
std::vector<std::string> OptionCarriersList(const std::string& column)
{
    std::vector<std::string> items;
    if (column == "*") {
        return items;
    }
    std::istringstream in(column);
    std::string item;
    while (std::getline(in, item, ',')) {
        if (item = OptionCarriersTrim(item); !item.empty()) {
            items.push_back(item);
        }
    }
    return items;
}

bool OptionCarriersProductMatches(const std::vector<std::string>& products, const OptionCarrierProduct& product)
{
    if (products.empty()) {
        return true;
    }
    for (const std::string& name : products) {
        // A family's rows are its own generator's, which a product taking
        // the job ticket does not run (the job-ticket generator does).
        const bool matches = name == product.name || (name == "@" + product.family && !product.ticket) ||
                             (name == "@ticket" && product.ticket) || (name == "@colour" && product.colour) ||
                             (name == "@mono" && !product.colour);
        if (matches) {
            return true;
        }
    }
    return false;
}

}  // namespace

const OptionCarriers& OptionCarriers::BuiltIn()
{
    static const OptionCarriers table = [] {
        OptionCarriers read;
        std::string error;
        if (!read.Read(std::string(kOptionCarriersText, kOptionCarriersTextSize), error)) {
            std::fprintf(stderr, "tavik-host: the built-in optioncarriers.txt does not read: %s\n", error.c_str());
            std::exit(1);
        }
        return read;
    }();
    return table;
}

bool OptionCarriers::Read(const std::string& text, std::string& error)
{
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        if (OptionCarriersTrim(line).empty()) {
            continue;
        }
        std::vector<std::string> columns;
        std::istringstream fields(line);
        std::string field;
        while (std::getline(fields, field, '|')) {
            columns.push_back(OptionCarriersTrim(field));
        }
        if (columns.size() < 4 || columns.size() > 5 || columns[0].empty()) {
            error = "line " + std::to_string(number) + ": expected KEYWORD | VALUES | PRODUCTS | CARRIER [| WHEN]";
            return false;
        }
        Row row;
        row.keyword = columns[0];
        row.values = OptionCarriersList(columns[1]);
        row.products = OptionCarriersList(columns[2]);
        std::string carrier = columns[3];
        if (const std::size_t via = carrier.find(" via "); via != std::string::npos) {
            row.via = OptionCarriersTrim(carrier.substr(via + 5));
            carrier = OptionCarriersTrim(carrier.substr(0, via));
        }
        bool known = false;
        for (const auto& kind : kOptionCarrierKinds) {
            if (carrier == kind.name) {
                row.kind = kind.kind;
                known = true;
            }
        }
        if (!known) {
            error = "line " + std::to_string(number) + ": unknown carrier \"" + columns[3] + "\"";
            return false;
        }
        if (columns.size() == 5) {
            row.when = OptionCarriersList(columns[4]);
        }
        row.line = number;
        m_rows.push_back(std::move(row));
    }
    return true;
}

const OptionCarriers::Row* OptionCarriers::Find(const OptionCarrierProduct& product, const std::string& keyword,
                                                const std::string& value) const
{
    for (const Row& row : m_rows) {
        if (row.keyword != keyword || !OptionCarriersProductMatches(row.products, product)) {
            continue;
        }
        if (row.values.empty() || std::find(row.values.begin(), row.values.end(), value) != row.values.end()) {
            return &row;
        }
    }
    return nullptr;
}

const char* OptionCarriers::KindName(Kind kind)
{
    for (const auto& known : kOptionCarrierKinds) {
        if (known.kind == kind) {
            return known.name;
        }
    }
    return "?";
}
