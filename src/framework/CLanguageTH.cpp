/*
 * Loads the word-break dictionary during construction, before GetWordBreak can be called.
 */
#include "framework/CLanguageTH.h"

CLanguageTH::CLanguageTH() { m_wordBreak.LoadDictionary(); }
