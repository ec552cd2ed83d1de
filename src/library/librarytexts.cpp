/*
 * Fetches the library's captions from the MainForm section of the language texts and its questions
 * and messages from the Msg section, all in one call. They are returned as one value that a build
 * can keep and read from instead of asking for each text again.
 */
#include "library/librarytexts.h"

#include "app/langtexts.h"

LibraryTexts LibraryTexts::load()
{
    LibraryTexts texts;
    texts.fileHeader = GetLangString("MainForm", "<fileHeader>");
    texts.fileBody = GetLangString("MainForm", "<fileBody>");
    texts.tuneHeader = GetLangString("MainForm", "<tuneHeader>");
    texts.tuneBody = GetLangString("MainForm", "<tuneBody>");
    texts.withoutTitle = GetLangString("MainForm", "<withoutTtl>");
    texts.trashbox = GetLangString("MainForm", "<trashbox>");
    texts.trashboxHeader = GetLangString("MainForm", "<trashboxHeader>");
    texts.contents = GetLangString("MainForm", "<contents>");
    texts.tunes = GetLangString("MainForm", "<tunes>");
    texts.tune = GetLangString("MainForm", "<tune>");
    texts.empty = GetLangString("MainForm", "<empty>");
    texts.file = GetLangString("MainForm", "<file>");
    texts.files = GetLangString("MainForm", "<files>");
    // The alias question, its file and default texts, and the missing-X text are messages, so they
    // come from Msg, not MainForm.
    texts.chooseAlias = GetLangString("Msg", "<chooseAlias>");
    texts.aliasFile = GetLangString("Msg", "<aliasFile>");
    texts.defaultAlias = GetLangString("Msg", "<defaultAlias>");
    texts.lackingX = GetLangString("Msg", "<lackingX>");
    return texts;
}
