// Where a setting of tavik-host print goes in the job, by product: the
// table optioncarriers.txt beside this file, built into the program and
// read as it stands by the option-walk test (tests/e2e/optionwalk.py), which
// prints a job with every value tavik-host options lists and checks that
// the table is right both ways: a value it names a carrier for changes the
// job there, and every other value leaves the job as it was.
//
// A row names a setting's keyword, the values it covers, the products it
// holds for and its carrier, and may name settings the carrier needs
// (a watermark's draw mode changes a job only with a watermark). The first
// row that matches counts. A setting no row carries, and one whose feature
// or value the printer's print-time model does not offer (printtimeoffer.h),
// reaches no job of that printer: it is kept in the settings (it is part of
// the DEVMODE), and options says so on its line.
#pragma once

#include <string>
#include <vector>

// How a product is named in the table's rows.
struct OptionCarrierProduct {
    // The fixture product's name ("halcyon", "tamarack-finisher"); empty
    // for a product that is none of them.
    std::string name;
    // Its controller family's keyword without "tkdv-" ("halcyon").
    std::string family;
    // It takes the job's ticket as "@PJL TKPT" lines.
    bool ticket = false;
    // It is a colour device.
    bool colour = false;
};

class OptionCarriers {
public:
    enum Kind {
        // The core driver's from the DEVMODE's own fields (orientation,
        // N-up, copies, page order, scale, the paper): whatever the
        // print-time model offers, the DEVMODE reaches the core.
        kDevmode,
        // The rendering plug-in's work on the pages (a booklet's
        // imposition, scaling, a watermark, image re-encoding).
        kLayout,
        // A feature snippet of the family's generator.
        kSnippet,
        // A line of the PJL job header.
        kPjl,
        // An attribute comment ("%%OID_ATT_", "@PJL COMMENT OID_ATT_").
        kOid,
        // The job ticket ("@PJL TKPT").
        kTicket,
        // The value the job gets without it: the job is the same.
        kDefault,
        // What the job monitor does for the job, not the job itself.
        kMonitor,
    };

    struct Row {
        std::string keyword;
        // Empty: every value.
        std::vector<std::string> values;
        // Empty: every product.
        std::vector<std::string> products;
        Kind kind = kDevmode;
        // K=V the carrier needs besides the setting.
        std::vector<std::string> when;
        // The setting the print-time model must keep for this one to
        // reach the job: empty for the setting itself ("via KEYWORD").
        std::string via;
        // The table's line, for messages.
        int line = 0;
    };

    // The built-in table; the program stops with a message at its first
    // use if the table does not read (a fault of the build).
    static const OptionCarriers& BuiltIn();

    // Reads a table's text; false with the line's number and reason in error.
    bool Read(const std::string& text, std::string& error);

    // The first row for the setting's value on the product; null when none.
    const Row* Find(const OptionCarrierProduct& product, const std::string& keyword, const std::string& value) const;

    // Whether a kind needs the print-time model to keep the setting (every
    // kind but kDevmode, and kDefault, whose job is the default one whether
    // the model keeps the setting or not).
    static bool NeedsPrintTimeSetting(Kind kind) { return kind != kDevmode && kind != kDefault; }
    static const char* KindName(Kind kind);

private:
    std::vector<Row> m_rows;
};
