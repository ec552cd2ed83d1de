#pragma once

#include "core/result.h"

#include <QString>

#include <utility>

// The folders of a generated site under its root.
class WebSiteTree
{
public:
    explicit WebSiteTree(QString root) : m_root(std::move(root)) {}

    const QString &root() const { return m_root; }
    QString indexPage(const QString &indexName) const;
    QString tunePage(const QString &pageName) const;
    QString tuneAbc(const QString &pageName) const;
    QString tunePdf(const QString &pageName) const;
    QString tuneMidi(const QString &pageName) const;
    QString fullCopy(const QString &name) const;

    // Makes the missing folders; copies the pictures of sourceFolder/img
    // only into an images folder it has just made, and the style sheet
    // sourceFolder/abc.css only when the site has none: a site keeps its own
    // edited style sheet and pictures.
    Status CheckWebStructure(const QString &sourceFolder) const;

private:
    QString folder(const QString &name) const;

    QString m_root;
};
