// What each shipped template gives its user, written out by hand rather
// than taken from the code that makes the templates: the file's name, how
// its top-level menu lays out its entries, and every item (label,
// description, link) in menu order, sub-menu items right after the entry
// that opens them. Shared by the native test of the files in the tree and
// the Wine test of the installed files read through the component.
#pragma once
#include <string>
#include <vector>

namespace expected {

struct Item {
    int level; // 1: an entry of the top-level menu, 2: of its sub-menu
    const char* label;
    const char* description;
    const char* link;
};

struct Template {
    const char* title;
    const char* fileName;
    int itemsAlign; // 0 vertical, 1 horizontal
    int levels;     // menu levels below and with the top-level menu
    std::vector<Item> items;
};

inline const std::vector<Template>& Templates() {
    static const std::vector<Template> all = {
        {"Vertical", "Vertical_PlinketServer.Kestrova.wgf", 0, 2,
         {{1, "Home", "Back to the home page", "index.htm"},
          {1, "Products", "What we make", "products.htm"},
          {1, "Services", "What we do for you", "services.htm"},
          {1, "Support", "Help and downloads", "support.htm"},
          {1, "Contact", "How to reach us", "contact.htm"}}},
        {"MenuBar", "MenuBar_PlinketServer.Kestrova.wgf", 1, 3,
         {{1, "Home", "Back to the home page", "index.htm"},
          {2, "Welcome", "About this site", "index.htm"},
          {2, "News", "What is new", "news.htm"},
          {2, "Site Map", "Every page at a glance", "sitemap.htm"},
          {1, "Products", "What we make", "products.htm"},
          {2, "Software", "Programs for your desk", "software.htm"},
          {2, "Hardware", "Machines and parts", "hardware.htm"},
          {2, "Prices", "Our price list", "prices.htm"},
          {1, "Support", "Help and downloads", "support.htm"},
          {2, "Questions", "Frequently asked questions", "faq.htm"},
          {2, "Downloads", "Updates and drivers", "downloads.htm"},
          {2, "Forum", "Ask other users", "forum.htm"},
          {1, "About", "Who we are", "about.htm"},
          {2, "Company", "Our history", "company.htm"},
          {2, "Jobs", "Work with us", "jobs.htm"},
          {2, "Contact", "How to reach us", "contact.htm"}}},
        {"Gradient", "Gradient_PlinketServer.Kestrova.wgf", 0, 3,
         {{1, "Home", "Back to the home page", "index.htm"},
          {1, "Products", "What we make", "products.htm"},
          {2, "Software", "Programs for your desk", "software.htm"},
          {2, "Hardware", "Machines and parts", "hardware.htm"},
          {2, "Accessories", "Everything else", "accessories.htm"},
          {1, "Services", "What we do for you", "services.htm"},
          {2, "Training", "Courses and workshops", "training.htm"},
          {2, "Consulting", "We plan it with you", "consulting.htm"},
          {1, "Contact", "How to reach us", "contact.htm"}}},
    };
    return all;
}

// The template the sample page shows.
inline const Template& Sample() { return Templates()[1]; }

// The value of the param line the applet block gives an item without
// images or sounds that opens its link in the same frame.
inline std::string ItemParamValue(const Item& item) {
    return std::string("value=\"") + item.label + "," + item.description + ",,,,,,_self," + item.link + "\"";
}

inline size_t CountOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1)) ++n;
    return n;
}

// The applet block shows every item of the template once, and nothing
// more: one param line per item, one per menu with items.
inline bool BlockShowsMenu(const std::string& block, const Template& t, std::string& why) {
    size_t menus = 1;
    for (const Item& item : t.items) {
        if (CountOf(block, ItemParamValue(item)) != 1) {
            why = "no single param line for " + std::string(item.label);
            return false;
        }
    }
    for (size_t i = 0; i + 1 < t.items.size(); ++i)
        if (t.items[i].level == 1 && t.items[i + 1].level == 2) ++menus;
    if (CountOf(block, "<param name=\"I") - CountOf(block, "<param name=\"IStyle-") != t.items.size()) {
        why = "item param lines other than the template's";
        return false;
    }
    if (CountOf(block, "<param name=\"MStyle-") != menus) {
        why = "menu param lines other than the template's";
        return false;
    }
    if (CountOf(block, "<applet ") != 1 || CountOf(block, "code=\"tavlink.class\"") != 1 ||
        CountOf(block, "</applet>") != 1) {
        why = "not one applet element of the class file";
        return false;
    }
    return true;
}

} // namespace expected
