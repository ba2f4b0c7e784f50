#pragma once
// The program's and Qt's catalogues for one language, installed for the life of this object,
// so that a test can read the program in that language and leave English behind it.

#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QTranslator>

#include "platform/language/Translations.h"

class ScopedCatalogues {
  public:
    explicit ScopedCatalogues(const QString& language) : catalogues_(LoadCatalogues(language)) {
        for (const auto& catalogue : catalogues_) {
            QCoreApplication::installTranslator(catalogue.get());
        }
    }
    ~ScopedCatalogues() {
        for (const auto& catalogue : catalogues_) {
            QCoreApplication::removeTranslator(catalogue.get());
        }
    }
    ScopedCatalogues(const ScopedCatalogues&) = delete;
    ScopedCatalogues& operator=(const ScopedCatalogues&) = delete;

    // How many catalogues were found: the program's and Qt's make two.
    size_t Count() const { return catalogues_.size(); }

  private:
    std::vector<std::unique_ptr<QTranslator>> catalogues_;
};
