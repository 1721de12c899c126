// The JavaScript linter's rules: its recommended set, over the page's
// scripts (plain scripts in a browser, sharing window.Flonkard), its
// worklet and service worker, the program's JavaScript library, and the
// browser tests and benchmark (node).
// Run from the browser build's test tools: build-web/node/node_modules/.bin/eslint .
'use strict';

const js = require('@eslint/js');
const globals = require('globals');

const strict = {
  'no-unused-vars': ['error', {caughtErrors: 'none', argsIgnorePattern: '^_'}],
  strict: ['error', 'global'],
  eqeqeq: ['error', 'always'],
  'no-var': 'error',
  'prefer-const': 'error',
};

module.exports = [
  {ignores: ['build*/**', '**/node_modules/**']},
  js.configs.recommended,
  {
    files: ['platform/web/site/**/*.js'],
    languageOptions: {
      sourceType: 'script',
      globals: {...globals.browser, Flonkard: 'writable', createFlonkard: 'readonly'},
    },
    rules: strict,
  },
  // The program's own JavaScript library, which Emscripten's compiler reads.
  {
    files: ['platform/web/page_files.js'],
    languageOptions: {
      sourceType: 'script',
      globals: {mergeInto: 'readonly', LibraryManager: 'readonly'},
    },
    rules: strict,
  },
  {
    files: ['platform/web/site/speaker_worklet.js'],
    languageOptions: {globals: {...globals.audioWorklet}},
  },
  {
    files: ['platform/web/site/service_worker.js'],
    languageOptions: {globals: {...globals.serviceworker}},
  },
  {
    files: ['**/*.cjs'],
    languageOptions: {sourceType: 'commonjs', globals: {...globals.node}},
    rules: strict,
  },
  // The tests' functions that run in the page see the browser's names.
  {
    files: ['tests/platform/web/**/*.cjs', 'bench/web/**/*.cjs'],
    languageOptions: {globals: {...globals.browser, Flonkard: 'readonly'}},
  },
];
