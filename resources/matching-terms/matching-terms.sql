-- The matching terms that Tools > Match FDD Foods reads for a study
-- database, written as Databases/VollarnFDDMatchingTerms.MDB and
-- Databases/PastrelFDDMatchingTerms.MDB. The rows are the words survey
-- interviewers type for the foods of the sample database: synonyms of a
-- term (Reversible maps them back to it as well), terms that may be dropped
-- (no synonyms) and multi-term substitutions (a comma in the synonyms).
-- Source "*" is every data source, Keyword "*" every food keyword (the
-- first term of a description); Priority 1 is used first, 2 only when the
-- window's priority allows it.
CREATE TABLE FDDMatchingTerms (
    Source TEXT(50),
    Term TEXT(255),
    Priority TEXT(10),
    Synonyms TEXT(255),
    Keyword TEXT(100),
    Reversible BOOLEAN);

-- Words that say nothing about which food it is.
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'raw', '1', Null, '*', False);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'fresh', '1', Null, '*', False);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'all commercial varieties', '2', Null, '*', False);
-- Everyday names of the sample's foods.
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'ketchup', '1', 'catsup', '*', True);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'tomato sauce', '1', 'catsup', '*', False);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'garbanzo', '1', 'chickpeas', '*', True);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'mangoes', '1', 'mangos', '*', True);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'mince', '1', 'ground', '*', True);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'tinned', '1', 'canned', '*', True);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'full cream', '1', 'whole', 'milk', False);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'lite', '1', 'reduced fat;light', '*', False);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'rolled oats', '1', 'cereals,oats', '*', False);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'soy milk', '1', 'soymilk', '*', True);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'hard boiled', '1', 'hard-boiled', 'egg', True);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'rockmelon', '2', 'cantaloupe', '*', True);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'wholemeal', '1', 'whole-wheat', '*', True);
-- Names in two terms for a name of one, and the other way round.
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'capsicum', '1', 'peppers,sweet', '*', False);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'green beans', '1', 'beans,snap,green', '*', False);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'wholemeal bread', '1', 'bread,whole-wheat', '*', False);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'whole meal bread', '1', 'bread,whole-wheat', '*', False);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'wholegrain bread', '1', 'bread,whole-wheat', '*', False);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'brown bread', '1', 'bread,whole-wheat', '*', False);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'white bread', '1', 'bread,white', '*', False);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'beef mince', '1', 'beef,ground', '*', False);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'porridge oats', '1', 'cereals,oats', '*', False);
-- A name of several terms is looked up as it stands: its other number too.
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'wholemeal breads', '1', 'bread,whole-wheat', '*', False);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'whole meal breads', '1', 'bread,whole-wheat', '*', False);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'wholegrain breads', '1', 'bread,whole-wheat', '*', False);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'brown breads', '1', 'bread,whole-wheat', '*', False);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'white breads', '1', 'bread,white', '*', False);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'beef minces', '1', 'beef,ground', '*', False);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'porridge oat', '1', 'cereals,oats', '*', False);
INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) VALUES ('*', 'cheese,tasty', '1', 'cheese,cheddar', 'cheese', False);
