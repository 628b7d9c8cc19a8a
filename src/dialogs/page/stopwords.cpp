/*
 * Thins out a text by running it through an ordered list of replacements, most of which put a
 * single blank in place of a common word. Each row works on the whole text as the rows above it
 * left it, so the order is part of the result: row 1 must take the full entity before row 2 takes
 * the form without its semicolon, or a stray semicolon would stay behind. Some rows fold one form
 * into another, such as computers into computer, instead of dropping it. The same rows can be run
 * in one call or stepped through by pointer and count.
 */
#include "dialogs/page/stopwords.h"

#include <iterator>

namespace {

// Most rows find a word with a blank on each side, so a word at the very start
// of the text or glued to punctuation survives a pass; the wizard runs three
// passes for that reason.
const StopWordRow kRows[] = {
    {u"&nbsp;", u" "}, // 1
    {u"&nbsp", u" "}, // 2
    {u" the ", u" "}, // 3
    {u" any ", u" "}, // 4
    {u" spend ", u" "}, // 5
    {u" having ", u" "}, // 6
    {u" have ", u" "}, // 7
    {u" spending ", u" "}, // 8
    {u" begin ", u" "}, // 9
    {u" yourself ", u" "}, // 10
    {u" low ", u" "}, // 11
    {u" play ", u" "}, // 12
    {u" plays ", u" "}, // 13
    {u" player ", u" "}, // 14
    {u" playing ", u" "}, // 15
    {u" begun ", u" "}, // 16
    {u" would ", u" "}, // 17
    {u" say ", u" "}, // 18
    {u" says ", u" "}, // 19
    {u" even ", u" "}, // 20
    {u" late ", u" "}, // 21
    {u" latest ", u" "}, // 22
    {u" therefore ", u" "}, // 23
    {u" oh ", u" "}, // 24
    {u" yep ", u" "}, // 25
    {u" yes ", u" "}, // 26
    {u" very ", u" "}, // 27
    {u" well ", u" "}, // 28
    {u" using ", u" "}, // 29
    {u" on ", u" "}, // 30
    {u" will ", u" "}, // 31
    {u" every ", u" "}, // 32
    {u" evereyear ", u" "}, // 33
    {u" whereas ", u" "}, // 34
    {u" two ", u" "}, // 35
    {u" one ", u" "}, // 36
    {u" three ", u" "}, // 37
    {u" four ", u" "}, // 38
    {u" five ", u" "}, // 39
    {u" six ", u" "}, // 40
    {u" seven ", u" "}, // 41
    {u" over ", u" "}, // 42
    {u" under ", u" "}, // 43
    {u" between ", u" "}, // 44
    {u" put ", u" "}, // 45
    {u" push ", u" "}, // 46
    {u" pull ", u" "}, // 47
    {u" thought ", u" "}, // 48
    {u" below ", u" "}, // 49
    {u" below ", u" "}, // 50
    {u" eight ", u" "}, // 51
    {u" nine ", u" "}, // 52
    {u" a ", u" "}, // 53
    {u"!", u" "}, // 54
    {u" out ", u" "}, // 55
    {u"[", u" "}, // 56
    {u"]", u" "}, // 57
    {u" it's ", u" "}, // 58
    {u" m ", u" "}, // 59
    {u" i ", u" "}, // 60
    {u" who ", u" "}, // 61
    {u" whom ", u" "}, // 62
    {u" but ", u" "}, // 63
    {u" l ", u" "}, // 64
    {u" a ", u" "}, // 65
    {u" b ", u" "}, // 66
    {u" c ", u" "}, // 67
    {u" d ", u" "}, // 68
    {u" e ", u" "}, // 69
    {u" f ", u" "}, // 70
    {u" g ", u" "}, // 71
    {u" h ", u" "}, // 72
    {u" j ", u" "}, // 73
    {u" k ", u" "}, // 74
    {u" l ", u" "}, // 75
    {u" m ", u" "}, // 76
    {u" n ", u" "}, // 77
    {u" o ", u" "}, // 78
    {u" p ", u" "}, // 79
    {u" q ", u" "}, // 80
    {u" r ", u" "}, // 81
    {u" s ", u" "}, // 82
    {u" t ", u" "}, // 83
    {u" u ", u" "}, // 84
    {u" v ", u" "}, // 85
    {u" w ", u" "}, // 86
    {u" x ", u" "}, // 87
    {u" y ", u" "}, // 88
    {u" z ", u" "}, // 89
    {u" æ ", u" "}, // 90
    {u" ø ", u" "}, // 91
    {u" å ", u" "}, // 92
    {u" in ", u" "}, // 93
    {u" an ", u" "}, // 94
    {u" or ", u" "}, // 95
    {u" until ", u" "}, // 96
    {u" used ", u" "}, // 97
    {u" up ", u" "}, // 98
    {u" we've ", u" "}, // 99
    {u" made ", u" "}, // 100
    {u" yours ", u" "}, // 101
    {u" last ", u" "}, // 102
    {u" month ", u" "}, // 103
    {u" july ", u" "}, // 104
    {u" february ", u" "}, // 105
    {u" mars ", u" "}, // 106
    {u" april ", u" "}, // 107
    {u" december ", u" "}, // 108
    {u" october ", u" "}, // 109
    {u" august ", u" "}, // 110
    {u" november ", u" "}, // 111
    {u" january ", u" "}, // 112
    {u" june ", u" "}, // 113
    {u" up ", u" "}, // 114
    {u" down ", u" "}, // 115
    {u" create ", u" "}, // 116
    {u" created ", u" "}, // 117
    {u" by ", u" "}, // 118
    {u" us ", u" "}, // 119
    {u" them ", u" "}, // 120
    {u" won't ", u" "}, // 121
    {u" i ", u" "}, // 122
    {u" we ", u" "}, // 123
    {u" are ", u" "}, // 124
    {u" what ", u" "}, // 125
    {u" you ", u" "}, // 126
    {u" it ", u" "}, // 127
    {u" if ", u" "}, // 128
    {u" thats ", u" "}, // 129
    {u" that's ", u" "}, // 130
    {u" all ", u" "}, // 131
    {u" goto ", u" "}, // 132
    {u" after ", u" "}, // 133
    {u" built ", u" "}, // 134
    {u" changes ", u" "}, // 135
    {u" completion ", u" "}, // 136
    {u" complete ", u" "}, // 137
    {u" contributed ", u" "}, // 138
    {u" decided ", u" "}, // 139
    {u" decide ", u" "}, // 140
    {u" donate ", u" donation "}, // 141
    {u" donates ", u" donation "}, // 142
    {u" enjoy ", u"  "}, // 143
    {u" full ", u"  "}, // 144
    {u" grab ", u"  "}, // 145
    {u" just ", u"  "}, // 146
    {u" keep ", u"  "}, // 147
    {u" may ", u"  "}, // 148
    {u" now ", u"  "}, // 149
    {u" only ", u"  "}, // 150
    {u" thank ", u"  "}, // 151
    {u" truly ", u"  "}, // 152
    {u" while ", u"  "}, // 153
    {u" if ", u" "}, // 154
    {u" i'm ", u" "}, // 155
    {u" get ", u" "}, // 156
    {u" to ", u" "}, // 157
    {u" too ", u" "}, // 158
    {u" so ", u" "}, // 159
    {u" think ", u" "}, // 160
    {u" can ", u" "}, // 161
    {u" how ", u" "}, // 162
    {u" where ", u" "}, // 163
    {u" they'll ", u" "}, // 164
    {u" i've ", u" "}, // 165
    {u" welcome ", u" "}, // 166
    {u" $ ", u" "}, // 167
    {u" £ ", u" "}, // 168
    {u" @ ", u" "}, // 169
    {u" § ", u" paragraph "}, // 170
    {u" | ", u"  "}, // 171
    {u" ~ ", u"  "}, // 172
    {u" à ", u"  "}, // 173
    {u" è ", u"  "}, // 174
    {u" ä ", u"  "}, // 175
    {u" ã ", u"  "}, // 176
    {u" â ", u"  "}, // 177
    {u" also ", u"  "}, // 178
    {u" written ", u" write "}, // 179
    {u" wrote ", u" write "}, // 180
    {u" doesnt ", u" "}, // 181
    {u" wont ", u" "}, // 182
    {u" gotten ", u" "}, // 183
    {u" computers ", u" computer "}, // 184
    {u" search engine ", u" search-engine "}, // 185
    {u" search engines ", u" search-engine "}, // 186
    {u" searching ", u" search "}, // 187
    {u" years ", u" year "}, // 188
    {u" months ", u" "}, // 189
    {u" tuesday ", u" "}, // 190
    {u" monday ", u" "}, // 191
    {u" saturday ", u" "}, // 192
    {u" much ", u" "}, // 193
    {u" nothing ", u" "}, // 194
    {u" sending ", u" "}, // 195
    {u" sent ", u" "}, // 196
    {u" welcome ", u" "}, // 197
    {u" i've ", u" "}, // 198
    {u" unlike ", u" "}, // 199
    {u" similar ", u" "}, // 200
    {u" users ", u" user "}, // 201
    {u" yeah ", u" "}, // 202
    {u" good ", u" "}, // 203
    {u" start ", u" "}, // 204
    {u" we've ", u" "}, // 205
    {u" they've ", u" "}, // 206
    {u" where ", u" "}, // 207
    {u" are ", u" "}, // 208
    {u" let ", u" "}, // 209
    {u" me ", u" "}, // 210
    {u" into ", u" "}, // 211
    {u" great ", u" "}, // 212
    {u" take ", u" "}, // 213
    {u" takes ", u" "}, // 214
    {u" greatest ", u" "}, // 215
    {u" really ", u" "}, // 216
    {u" good ", u" "}, // 217
    {u" best ", u" "}, // 218
    {u" there ", u" "}, // 219
    {u" is ", u" "}, // 220
    {u" wonder ", u" "}, // 221
    {u" i'd ", u" "}, // 222
    {u" be ", u" "}, // 223
    {u" not ", u" "}, // 224
    {u" all ", u" "}, // 225
    {u" none ", u" "}, // 226
    {u" been ", u" "}, // 227
    {u" bin ", u" "}, // 228
    {u" best ", u" "}, // 229
    {u" ago ", u" "}, // 230
    {u" her ", u" "}, // 231
    {u" him ", u" "}, // 232
    {u" tell ", u" "}, // 233
    {u" true ", u" "}, // 234
    {u" false ", u" "}, // 235
    {u" big ", u" "}, // 236
    {u" small ", u" "}, // 237
    {u" say ", u" "}, // 238
    {u" an ", u" "}, // 239
    {u" sizable ", u" "}, // 240
    {u" most ", u" "}, // 241
    {u" she ", u" "}, // 242
    {u" he ", u" "}, // 243
    {u" made ", u" "}, // 244
    {u" min ", u" "}, // 245
    {u" minimum ", u" "}, // 246
    {u" max ", u" "}, // 247
    {u" maximum ", u" "}, // 248
    {u" about ", u" "}, // 249
    {u" believe ", u" "}, // 250
    {u" being ", u" "}, // 251
    {u" does ", u" "}, // 252
    {u" don't ", u" "}, // 253
    {u" cannot ", u" "}, // 254
    {u" they've ", u" "}, // 255
    {u" what's ", u" "}, // 256
    {u" about ", u" "}, // 257
    {u" when ", u" "}, // 258
    {u" were ", u" "}, // 259
    {u" their ", u" "}, // 260
    {u" they ", u" "}, // 261
    {u" other ", u" "}, // 262
    {u" my ", u" "}, // 263
    {u" must ", u" "}, // 264
    {u" whole ", u" "}, // 265
    {u" went ", u" "}, // 266
    {u" well ", u" "}, // 267
    {u" these ", u" "}, // 268
    {u" that ", u" "}, // 269
    {u" both ", u" "}, // 270
    {u" some ", u" "}, // 271
    {u" since ", u" "}, // 272
    {u" add ", u" "}, // 273
    {u" site ", u" "}, // 274
    {u" and ", u" "}, // 275
    {u" at ", u" "}, // 276
    {u" click ", u" "}, // 277
    {u" has ", u" "}, // 278
    {u" many ", u" "}, // 279
    {u" new ", u" "}, // 280
    {u" as ", u" "}, // 281
    {u" forward ", u" "}, // 282
    {u" previous ", u" "}, // 283
    {u" back ", u" "}, // 284
    {u" next ", u" "}, // 285
    {u" go ", u" "}, // 286
    {u" to ", u" "}, // 287
    {u" here ", u" "}, // 288
    {u" want ", u" "}, // 289
    {u" why ", u" "}, // 290
    {u" without ", u" "}, // 291
    {u" with ", u" "}, // 292
    {u" tell ", u" "}, // 293
    {u" from ", u" "}, // 294
    {u" our ", u" "}, // 295
    {u" let's ", u" "}, // 296
    {u" much ", u" "}, // 297
    {u" more ", u" "}, // 298
    {u" than ", u" "}, // 299
    {u" then ", u" "}, // 300
    {u" did ", u" "}, // 301
    {u" lets ", u" "}, // 302
    {u" lot ", u" "}, // 303
    {u" send ", u" "}, // 304
    {u" with ", u" "}, // 305
    {u" grow ", u" "}, // 306
    {u" show ", u" "}, // 307
    {u" shows ", u" "}, // 308
    {u" try ", u" "}, // 309
    {u" tried ", u" "}, // 310
    {u" wait ", u" "}, // 311
    {u" waiting ", u" "}, // 312
    {u" there ", u" "}, // 313
    {u" everywhere ", u" "}, // 314
    {u" ever ", u" "}, // 315
    {u" ending ", u" "}, // 316
    {u" end ", u" "}, // 317
    {u" never ", u" "}, // 318
    {u" for ", u" "}, // 319
    {u" need ", u" "}, // 320
    {u" have ", u" "}, // 321
    {u" test ", u" "}, // 322
    {u" under ", u" "}, // 323
    {u" over ", u" "}, // 324
    {u" before ", u" "}, // 325
    {u" make ", u" "}, // 326
    {u" click ", u" "}, // 327
    {u" our ", u" "}, // 328
    {u" no ", u" "}, // 329
    {u" select ", u" "}, // 330
    {u" go ", u" "}, // 331
    {u" shit ", u" "}, // 332
    {u" jeg ", u" "}, // 333
    {u" er ", u" "}, // 334
    {u" en ", u" "}, // 335
    {u" liten ", u" "}, // 336
    {u" your ", u" "}, // 337
    {u" push ", u" "}, // 338
    {u" use ", u" "}, // 339
    {u" usefull ", u" "}, // 340
    {u" get ", u" "}, // 341
    {u" rather ", u" "}, // 342
    {u" lots ", u" "}, // 343
    {u" lot ", u" "}, // 344
    {u" name ", u" "}, // 345
    {u" copyright ", u" "}, // 346
    {u" of ", u" "}, // 347
    {u" course ", u" "}, // 348
    {u" off ", u" "}, // 349
    {u" was ", u" "}, // 350
    {u" www ", u" "}, // 351
    {u" com ", u" "}, // 352
    {u" http ", u" "}, // 353
    {u" htm ", u" "}, // 354
    {u" on ", u" "}, // 355
    {u" this ", u" "}, // 356
    {u" do ", u" "}, // 357
    {u" please ", u" "}, // 358
    {u" hey ", u" "}, // 359
    {u"'", u""}, // 360
    {u" hi ", u" "}, // 361
    {u"  ", u" "}, // 362
    {u" should ", u" "}, // 363
};

} // namespace

// Hands out the table itself, not a copy; it is constant and lives as long as the program. The
// pointer carries no length and no closing row marks the end, so a caller must stop at
// StopWordRowCount. Indexes start at 0 while the numbers beside the rows start at 1: the row
// numbered 141, which turns donate into donation, is at index 140. A caller stepping through must
// keep the order. Row 362, for example, folds the double blanks that rows 143 to 153 put in, and
// would miss them if it ran first.
const StopWordRow *StopWordRows() { return kRows; }

// Taken from the array itself, so a row added or removed changes the count without further work;
// the numbers beside the rows are only comments and have to be kept up by hand. A new row needs a
// search text that is not empty, because QString::replace would match an empty one between all the
// characters and insert the replacement there. An empty replacement is fine: row 360 uses one to
// delete apostrophes and close the gap.
int StopWordRowCount() { return int(std::size(kRows)); }

// Makes one pass, changing the caller's string in place. From "please click the red button", row 3
// takes "the" and row 277 takes "click", leaving "please red button": row 358 misses "please"
// because no blank stands before it. The text is neither padded nor trimmed, so its first and last
// words match such rows only if it has blanks at its ends. Capitals are ignored in the search, but
// the replacement goes in as the table spells it, so " Computers " becomes " computer ". An empty
// text stays empty, as each row needs at least one character to match.
void RemoveStopWords(QString &text)
{
    // A replacement is not searched again by the same row, and neighbours cannot share a blank: "
    // the the cat" becomes " the cat", and three blanks become two at row 362. Other leftovers
    // come from the order. In " the! " the mark goes at row 54, after row 3 has looked for "the";
    // " doesn't " loses its apostrophe at row 360, after row 181 has looked for "doesnt"; "
    // searching engine " becomes " search engine " at row 187, after row 185 has joined such
    // pairs. A further pass catches these.
    for (const StopWordRow &row : kRows)
        text.replace(QString::fromUtf16(row.find), QString::fromUtf16(row.replacement), Qt::CaseInsensitive);
}
